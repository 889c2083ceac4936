/*
 * Describes a save as a list of named members and builds its AMF3 object from that list. A field
 * reaches the object only by being listed in describeMembers(), and the order there is the order
 * of the sealed members. The save's id is set at construction.
 */
#include "tessik/io/saves/GameSave.hpp"

#include <cstdio>
#include <random>

namespace tessik {

// An empty uuid asks for a new id; any other text is kept as given.
GameSave::GameSave(const std::string& uuid) : m_uuid(uuid.empty() ? makeUniqueId() : uuid) {}

std::vector<SaveMember> GameSave::members() {
    std::vector<SaveMember> out;
    describeMembers(out);
    return out;
}

void GameSave::describeMembers(std::vector<SaveMember>& out) {
    out.emplace_back("version", &version);
    out.emplace_back("gameId", &gameId);
    out.emplace_back("profileName", &profileName);
    out.emplace_back("timestamp", &timestamp);
    out.emplace_back("profileId", &profileId);
    out.emplace_back("userName", &userName);
}

Amf3Value GameSave::toAmf3() {
    Amf3Object object;
    for (const auto& member : members())
        object.sealedMembers.push_back({std::string(member.name()), member.get()});
    return Amf3Value::object(std::move(object));
}

std::string GameSave::toString() const {
    return "[object GameSave]";
}

std::string GameSave::makeUniqueId() {
    // Static, so it is seeded once and later ids continue the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // Holds 32 hexadecimal digits, 4 hyphens and the closing NUL: 37 characters. The first number
    // fills the groups of 8, 4 and 4 digits, the second those of 4 and 12.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace tessik
