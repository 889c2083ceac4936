#pragma once
// Builds expected AMF3 bytes in tests: hexadecimal bytes and short texts with
// their inline length in front.

#include <cstdint>
#include <sstream>
#include <string>

namespace tessik::test {

class Amf3Bytes {
  public:
    // Bytes written as hexadecimal pairs separated by blanks: "0A 63 01".
    Amf3Bytes& hex(const std::string& pairs) {
        std::istringstream in(pairs);
        std::string pair;
        while (in >> pair) m_bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
        return *this;
    }
    // An inline string of fewer than 64 bytes: its length byte, then its bytes.
    Amf3Bytes& text(const std::string& t) {
        m_bytes.push_back(static_cast<char>((t.size() << 1) | 1));
        m_bytes += t;
        return *this;
    }
    Amf3Bytes& raw(const std::string& t) {
        m_bytes += t;
        return *this;
    }
    const std::string& str() const { return m_bytes; }

  private:
    std::string m_bytes;
};

// Bytes as hexadecimal pairs, for readable failure messages.
inline std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace tessik::test
