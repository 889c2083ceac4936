#pragma once
// Reads one AMF3 value. Reading is lenient about form (sealed or dynamic members,
// integers or doubles, inline texts or references) and strict about bounds: every
// length and index is checked against what the input holds before it is trusted,
// so a damaged file gives an error, never a crash or a huge allocation.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tessik/io/Amf3Value.hpp"

namespace tessik {

class Amf3Decoder {
  public:
    // Nesting deeper than this is taken for a damaged file.
    static constexpr int MAX_DEPTH = 64;

    struct Result {
        std::optional<Amf3Value> value;  // none when the input does not decode
        std::string error;               // why, when it does not
        std::size_t consumed = 0;        // bytes read for the value
    };

    // Decodes the value that starts at the first byte; bytes after it are left alone.
    static Result decode(std::string_view bytes);
};

}  // namespace tessik
