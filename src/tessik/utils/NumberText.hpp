#pragma once
// The one place where text becomes a number and a number becomes text, and
// where reals are squeezed into 32-bit integers. Level files, CSV cells, the
// expression evaluator and the log all lean on these rules, so they must agree.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessik {

class NumberText {
  public:
    // Reads a text as a real: surrounding white space ignored, the empty text
    // gives 0; decimal (with optional sign, point and exponent), "0x" hexadecimal
    // (unsigned) and "Infinity" forms; anything else gives not-a-number.
    static double toNumber(std::string_view text);

    // Truncates toward zero and wraps modulo 2^32; not-a-number and the
    // infinities give 0.
    static std::int32_t toInt32(double value);
    static std::uint32_t toUint32(double value);

    // The shortest decimal form that reads back as the same number; whole
    // numbers have no point, magnitudes from 1e21 up and below 1e-6 use an
    // exponent ("1e+21", "1e-7"); "NaN", "Infinity", "-Infinity".
    static std::string toText(double value);

    // The shortest decimal digits that read back as the same number, but never
    // with an exponent. Not-a-number and the infinities give the empty text.
    static std::string toPlainText(double value);

    // Exactly `decimals` digits after the point, never an exponent, a leading
    // minus sign when negative (a value that rounds to zero has none). Not-a-number
    // and the infinities give the empty text.
    static std::string toFixed(double value, int decimals);
};

}  // namespace tessik
