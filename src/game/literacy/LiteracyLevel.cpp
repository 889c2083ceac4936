/*
 * Turns the keys of one vault puzzle into a complete LiteracyLevel. The constructor stores the
 * keys, cuts the sentence number out of the sentence key, derives the meaning keys and copies in
 * recording tables that are built once, on first use, by looking keys up in the Sfx catalogue. A
 * failed lookup is logged and kept as null, so callers must expect null from the maps as well as
 * from sentenceAudio and solvedAudio.
 */
#include "game/literacy/LiteracyLevel.hpp"

#include <charconv>
#include <string_view>

#include "game/labyrinth/Sfx.hpp"
#include "game/literacy/LiteracyScript.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

namespace {

constexpr std::size_t SENTENCE_ID_FIRST = 13;
// An upper limit, since substr stops at the end of the key: "LIT_SENTENCE_10" gives "10" and
// "LIT_SENTENCE_4" gives just "4".
constexpr std::size_t SENTENCE_ID_LENGTH = 2;

const SoundInfo* vaultEntry(std::string_view key) {
    const Sfx::Entry* entry = Sfx::find(std::string(Sfx::VAULT_PREFIX) + std::string(key));
    if (!entry) {
        tessik::Tracer::traceLog("No vault recording " + std::string(key), LiteracyScript::LOG_NAME);
        return nullptr;
    }
    return entry->info;
}

// The four recording tables are the same in every puzzle: made once.
struct Recordings {
    LiteracyLevel::AudioMap words;
    LiteracyLevel::AudioMap meanings;
    LiteracyLevel::SentenceAudio sentences{};
    LiteracyLevel::SentenceAudio solved{};

    Recordings() {
        // Files a word under its bare name, such as "GEO", while the wheel slots hold the name
        // with its head in front, so a slot's key does not find its recording here. Prefixes and
        // suffixes share both maps: a word in both lists would keep the suffix's entry.
        const auto file = [this](std::string_view head, std::string_view word) {
            const std::string key = std::string(head) + std::string(word);
            words[std::string(word)] = vaultEntry(key);
            meanings[std::string(word)] = vaultEntry(key + LiteracyLevel::MEANING_SUFFIX);
        };
        for (std::string_view word : LiteracyScript::PREFIX_WORDS)
            file(LiteracyScript::PREFIX_KEY_HEAD, word);
        for (std::string_view word : LiteracyScript::SUFFIX_WORDS)
            file(LiteracyScript::SUFFIX_KEY_HEAD, word);
        for (int n = 1; n <= LiteracyLevel::NUM_RECORDED_SENTENCES; ++n) {
            const std::string key = std::string(LiteracyScript::SENTENCE_KEY_HEAD) + std::to_string(n);
            sentences[static_cast<std::size_t>(n - 1)] = vaultEntry(key);
            solved[static_cast<std::size_t>(n - 1)] =
                vaultEntry(key + std::string(LiteracyScript::SOLVED_KEY_TAIL));
        }
    }
};

const Recordings& recordings() {
    static const Recordings table;
    return table;
}

}  // namespace

LiteracyLevel::LiteracyLevel(int levelID_, std::string litSentence_, std::string litSentenceComplete_,
                             WheelKeys prefixAr_, WheelKeys suffixAr_, int correctPrefix_, int correctSuffix_,
                             std::string password_)
    : levelID(levelID_),
      litSentence(std::move(litSentence_)),
      litSentenceComplete(std::move(litSentenceComplete_)),
      prefixAr(std::move(prefixAr_)),
      suffixAr(std::move(suffixAr_)),
      correctPrefix(correctPrefix_),
      correctSuffix(correctSuffix_),
      password(std::move(password_)) {
    // "LIT_SENTENCE_" is 13 characters: the number follows it, one or two digits.
    if (litSentence.size() > SENTENCE_ID_FIRST)
        sentenceID = litSentence.substr(SENTENCE_ID_FIRST, SENTENCE_ID_LENGTH);
    // Reads the members, not the parameters, which were moved from above.
    for (int i = 0; i < NUM_WHEEL_SLOTS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        prefixMeaningAr[slot] = prefixAr[slot] + MEANING_SUFFIX;
        suffixMeaningAr[slot] = suffixAr[slot] + MEANING_SUFFIX;
    }
    const Recordings& audio = recordings();
    litWordAudio = audio.words;
    litMeaningAudio = audio.meanings;
    litSentenceAudio = audio.sentences;
    litSolvedAudio = audio.solved;
}

int LiteracyLevel::sentenceNumber() const {
    int n = 0;
    const char* first = sentenceID.data();
    // The whole text must be digits: "10" gives 10, while an empty ID or one with a trailing
    // character, such as "1_", gives 0, which sentenceAudio and solvedAudio answer with null.
    const auto [end, error] = std::from_chars(first, first + sentenceID.size(), n);
    return error == std::errc() && end == first + sentenceID.size() ? n : 0;
}

const SoundInfo* LiteracyLevel::sentenceAudio(int n) const {
    return n >= 1 && n <= NUM_RECORDED_SENTENCES ? litSentenceAudio[static_cast<std::size_t>(n - 1)]
                                                 : nullptr;
}

const SoundInfo* LiteracyLevel::solvedAudio(int n) const {
    return n >= 1 && n <= NUM_RECORDED_SENTENCES ? litSolvedAudio[static_cast<std::size_t>(n - 1)] : nullptr;
}

}  // namespace game
