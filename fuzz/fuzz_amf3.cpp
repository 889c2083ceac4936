// Feeds arbitrary bytes to the profile decoder. Whatever decodes must write back
// out and read again to the same bytes, and every member must convert into every
// kind of record field without harm.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tessik/io/Amf3Decoder.hpp"
#include "tessik/io/Amf3Encoder.hpp"
#include "tessik/io/saves/GameSave.hpp"

namespace {

class EveryKindRecord : public tessik::GameSave {
  public:
    EveryKindRecord() : GameSave("fuzz") {}
    std::vector<std::uint32_t> list;

  protected:
    void describeMembers(std::vector<tessik::SaveMember>& out) override {
        GameSave::describeMembers(out);
        out.emplace_back("list", &list);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto decoded = tessik::Amf3Decoder::decode(bytes);
    if (!decoded.value) return 0;
    if (decoded.consumed > size) std::abort();

    auto once = tessik::Amf3Encoder::encode(*decoded.value);
    if (!once) std::abort();
    auto again = tessik::Amf3Decoder::decode(*once);
    if (!again.value || again.consumed != once->size()) std::abort();
    auto twice = tessik::Amf3Encoder::encode(*again.value);
    if (!twice || *twice != *once) std::abort();

    if (const auto* object = decoded.value->asObject()) {
        EveryKindRecord record;
        std::string why;
        for (const auto& member : record.members()) {
            for (const auto& stored : object->sealedMembers) member.set(stored.value, why);
            for (const auto& stored : object->dynamicMembers) member.set(stored.value, why);
        }
        if (!tessik::Amf3Encoder::encode(record.toAmf3())) std::abort();
    }
    return 0;
}
