#pragma once
// Writes one value in the AMF3 encoding. Member names and string values share
// one string table, so a text that repeats is written once and referenced after;
// an object, array or vector written twice is referenced the second time.

#include <optional>
#include <string>

#include "tessik/io/Amf3Value.hpp"

namespace tessik {

class Amf3Encoder {
  public:
    // Numbers that are whole and fit in 29 signed bits go out as integers, all
    // others as doubles. None when a text or a list is too long for the encoding.
    static std::optional<std::string> encode(const Amf3Value& value);
};

}  // namespace tessik
