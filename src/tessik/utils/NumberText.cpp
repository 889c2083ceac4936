/*
 * Reads numbers strictly and writes them in three styles. Reading trims the text, takes off the
 * sign, then tries Infinity, hexadecimal and decimal in that order, checking the decimal grammar
 * itself before the standard library converts it. Writing in the shortest styles splits the value
 * into bare digits and a point position, which formatDigits lays out with or without an exponent.
 * Both 32-bit conversions share wrapToUnsigned and differ only in how they read its result.
 */
#include "tessik/utils/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tessik {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Checks the decimal form: digits with an optional point (at least one digit on
// either side of it) and an optional exponent.
bool isDecimalForm(std::string_view t) {
    std::size_t i = 0;
    std::size_t intDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++intDigits;
    std::size_t fracDigits = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++fracDigits;
    }
    // Rejects a lone "." and an "e5" with nothing before the exponent.
    if (intDigits + fracDigits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    // Leftover characters make the whole text invalid, so "12px" is not read as 12.
    return i == t.size();
}

// Brings a real into the range from 0 up to but not including 2^32, so the callers' casts to
// integers stay defined. The fraction goes first: -1.5 becomes -1, then 4294967295.
double wrapToUnsigned(double value) {
    if (!std::isfinite(value)) return 0.0;
    double t = std::trunc(value);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up by one full
    // turn.
    if (m < 0) m += 4294967296.0;
    return m;
}

// Shortest round-trip digits of a finite non-zero magnitude and the position of
// the decimal point relative to them (the value is 0.DIGITS x 10^point).
void shortestDigits(double magnitude, std::string& digits, int& point) {
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back exactly. 1234.5 comes
    // out as "1.2345e+03", which yields the digits "12345" and the point 4.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    auto ePos = s.find('e');
    std::string_view mant = s.substr(0, ePos);
    int exponent = std::atoi(std::string(s.substr(ePos + 1)).c_str());
    digits.clear();
    for (char c : mant)
        if (c != '.') digits.push_back(c);
    point = exponent + 1;
}

std::string formatDigits(bool negative, const std::string& digits, int point, bool allowExponent) {
    const int k = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    // point is one more than the decimal exponent, so these limits switch at 1e21 (point 22) and
    // 1e-7 (point -6); 0.000001 has point -5 and stays plain.
    if (allowExponent && (point > 21 || point <= -6)) {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        int e = point - 1;
        out += 'e';
        out += e < 0 ? '-' : '+';
        out += std::to_string(e < 0 ? -e : e);
        return out;
    }
    // The point lies at or after the last digit, so zeros fill the gap: "12" with point 4 gives
    // "1200".
    if (k <= point) {
        out += digits;
        out.append(static_cast<std::size_t>(point - k), '0');
    } else if (point > 0) {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point), std::string::npos);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    }
    return out;
}

std::string shortest(double value, bool allowExponent) {
    // Zero has no leading digit to place, so it is handled here; negative zero compares equal and
    // also reads "0".
    if (value == 0.0) return "0";
    std::string digits;
    int point = 0;
    shortestDigits(std::fabs(value), digits, point);
    return formatDigits(value < 0, digits, point, allowExponent);
}

}  // namespace

double NumberText::toNumber(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return 0.0;
    bool negative = false;
    bool hasSign = false;
    std::string_view body = t;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        hasSign = true;
        body.remove_prefix(1);
    }
    if (body == "Infinity") return negative ? -INFINITY : INFINITY;
    // The sign is already off at this point, which is why hasSign is needed to refuse "-0x10". A
    // bare "0x" has no digits and is refused too.
    if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        // Hexadecimal takes no sign.
        if (hasSign || body.size() == 2) return NAN;
        // Summing in a double means long hexadecimal texts do not wrap at 32 bits: "0x1F" gives 1
        // * 16 + 15 = 31.
        double v = 0.0;
        for (char c : body.substr(2)) {
            int h = hexValue(c);
            if (h < 0) return NAN;
            v = v * 16.0 + h;
        }
        return v;
    }
    // This gate keeps out forms the library would accept by itself, such as "inf" and "nan", and a
    // second sign as in "--5".
    if (!isDecimalForm(body)) return NAN;
    double v = 0.0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: strtod knows which way it went.
        v = std::strtod(std::string(body).c_str(), nullptr);
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        // from_chars wants a digit first; the forms ".5" and "5." still read.
        v = std::strtod(std::string(body).c_str(), nullptr);
    }
    return negative ? -v : v;
}

std::int32_t NumberText::toInt32(double value) {
    double m = wrapToUnsigned(value);
    // The upper half of the range stands for negative numbers: 4294967295 becomes -1.
    if (m >= 2147483648.0) m -= 4294967296.0;
    return static_cast<std::int32_t>(m);
}

std::uint32_t NumberText::toUint32(double value) {
    return static_cast<std::uint32_t>(wrapToUnsigned(value));
}

std::string NumberText::toText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return shortest(value, true);
}

std::string NumberText::toPlainText(double value) {
    if (!std::isfinite(value)) return {};
    return shortest(value, false);
}

std::string NumberText::toFixed(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point, so 400 leaves room for them, the sign
    // and the point, with the decimals added on top.
    std::string buf(400 + static_cast<std::size_t>(decimals), '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    // A result made only of zeros loses its sign: -0.004 with two decimals is first "-0.00", then
    // "0.00".
    if (!buf.empty() && buf[0] == '-' && buf.find_first_not_of("-0.") == std::string::npos) buf.erase(0, 1);
    return buf;
}

}  // namespace tessik
