#pragma once
// One vault puzzle: the sentence with its missing word and the solved
// sentence, the word parts of the two wheels, which pair is the answer, the
// level password it hands on, and the recordings that read each word part and
// its meaning aloud. The recordings are catalogue entries, not sound ids, so
// the table can be made before the sounds have loaded.

#include <array>
#include <map>
#include <string>

#include "game/newCore/SoundInfo.hpp"

namespace game {

struct LiteracyLevel {
    static constexpr int NUM_WHEEL_SLOTS = 4;
    static constexpr int NUM_RECORDED_SENTENCES = 19;
    static constexpr const char* MEANING_SUFFIX = "_MEANING";

    using WheelKeys = std::array<std::string, NUM_WHEEL_SLOTS>;
    using AudioMap = std::map<std::string, const SoundInfo*>;
    using SentenceAudio = std::array<const SoundInfo*, NUM_RECORDED_SENTENCES>;

    // An empty puzzle: no words, no recordings (a lock built for no level).
    LiteracyLevel() = default;
    LiteracyLevel(int levelID, std::string litSentence, std::string litSentenceComplete, WheelKeys prefixAr,
                  WheelKeys suffixAr, int correctPrefix, int correctSuffix, std::string password);

    int levelID = 0;
    std::string litSentence;
    std::string litSentenceComplete;
    std::string sentenceID;
    WheelKeys prefixAr;
    WheelKeys suffixAr;
    int correctPrefix = 0;
    int correctSuffix = 0;
    AudioMap litWordAudio;
    AudioMap litMeaningAudio;
    WheelKeys prefixMeaningAr;
    WheelKeys suffixMeaningAr;
    SentenceAudio litSentenceAudio{};
    SentenceAudio litSolvedAudio{};
    std::string password;

    // The sentence number as the lock reads it: 0 when the key names none.
    int sentenceNumber() const;
    // The recording of sentence n, solved or not; null outside 1 to 19.
    const SoundInfo* sentenceAudio(int n) const;
    const SoundInfo* solvedAudio(int n) const;
};

}  // namespace game
