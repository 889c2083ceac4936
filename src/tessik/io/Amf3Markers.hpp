#pragma once
// The type markers and limits of the AMF3 encoding, shared by its reader and writer.

#include <cstdint>

namespace tessik::amf3 {

constexpr std::uint8_t UNDEFINED = 0x00;
constexpr std::uint8_t NULL_MARKER = 0x01;
constexpr std::uint8_t FALSE_MARKER = 0x02;
constexpr std::uint8_t TRUE_MARKER = 0x03;
constexpr std::uint8_t INTEGER = 0x04;
constexpr std::uint8_t DOUBLE = 0x05;
constexpr std::uint8_t STRING = 0x06;
constexpr std::uint8_t XML_DOC = 0x07;
constexpr std::uint8_t DATE = 0x08;
constexpr std::uint8_t ARRAY = 0x09;
constexpr std::uint8_t OBJECT = 0x0A;
constexpr std::uint8_t XML = 0x0B;
constexpr std::uint8_t BYTE_ARRAY = 0x0C;
constexpr std::uint8_t VECTOR_INT = 0x0D;
constexpr std::uint8_t VECTOR_UINT = 0x0E;
constexpr std::uint8_t VECTOR_DOUBLE = 0x0F;

// A variable-length integer carries 29 bits; lengths and indices carry 28 behind their flag bit.
constexpr std::uint32_t U29_MAX = 0x1FFFFFFF;
constexpr std::uint32_t MAX_INLINE_LENGTH = U29_MAX >> 1;
constexpr double INTEGER_MIN = -268435456.0;  // -2^28
constexpr double INTEGER_MAX = 268435455.0;   // 2^28 - 1

}  // namespace tessik::amf3
