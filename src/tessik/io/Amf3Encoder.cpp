/*
 * Turns an Amf3Value into AMF3 bytes, the counterpart of Amf3Decoder. encode runs one Writer,
 * whose value method writes a marker and then the payload, calling itself through object and array
 * for nested values. Strings, complex values and traits written before are replaced by indexes
 * into tables, which must number entries in the order a reader meets them. Anything that cannot be
 * represented returns false up the recursion, and encode then gives no bytes at all.
 */
#include "tessik/io/Amf3Encoder.hpp"

#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>

#include "tessik/io/Amf3Markers.hpp"

namespace tessik {
namespace {

class Writer {
  public:
    bool value(const Amf3Value& v);
    std::string& bytes() { return m_out; }

  private:
    void byte(std::uint8_t b) { m_out.push_back(static_cast<char>(b)); }
    bool u29(std::uint32_t v);
    void u32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(v >> shift));
    }
    void dbl(double d) {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        for (int shift = 56; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(bits >> shift));
    }
    bool stringRef(const std::string& text);
    bool inlineLength(std::size_t length);
    // Writes a reference and answers true when this complex value was written before;
    // otherwise gives it the next object index.
    bool objectReference(const Amf3Value& v, bool& failed);
    bool object(const Amf3Object& o);
    bool array(const Amf3Array& a);

    std::string m_out;
    std::unordered_map<std::string, std::uint32_t> m_strings;
    std::unordered_map<const void*, std::uint32_t> m_objects;
    std::map<std::string, std::uint32_t> m_traits;
    std::uint32_t m_objectCount = 0;
};

// Uses the shortest form, seven bits per byte with the high bit meaning that more follow: 300
// becomes 0x82 0x2C. In the four-byte form the last byte carries eight bits, which is why the
// shifts there are 22, 15 and 8 rather than multiples of seven.
bool Writer::u29(std::uint32_t v) {
    if (v > amf3::U29_MAX) return false;
    if (v < 0x80) {
        byte(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        byte(static_cast<std::uint8_t>((v >> 7) | 0x80));
        byte(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        byte(static_cast<std::uint8_t>((v >> 14) | 0x80));
        byte(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
        byte(static_cast<std::uint8_t>(v & 0x7F));
    } else {
        byte(static_cast<std::uint8_t>((v >> 22) | 0x80));
        byte(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
        byte(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
        byte(static_cast<std::uint8_t>(v & 0xFF));
    }
    return true;
}

bool Writer::inlineLength(std::size_t length) {
    // Tested before the cast, which would silently cut a larger length down to 32 bits. The low
    // bit then marks inline data, so a length of 5 is written as 0x0B.
    if (length > amf3::MAX_INLINE_LENGTH) return false;
    return u29((static_cast<std::uint32_t>(length) << 1) | 1u);
}

bool Writer::stringRef(const std::string& text) {
    // The empty text is never entered in the table: it is always written inline.
    if (text.empty()) return u29(1);
    if (auto it = m_strings.find(text); it != m_strings.end()) return u29(it->second << 1);
    if (!inlineLength(text.size())) return false;
    m_out += text;
    // The table size before the insertion is the index of the new text, so the first one gets 0.
    m_strings.emplace(text, static_cast<std::uint32_t>(m_strings.size()));
    return true;
}

// Values are matched by their identity() pointer, not by comparing contents. A true result means
// the caller must write nothing more for this value, even when failed is set. The index is given
// before the contents are written, so a container precedes its members, just as Reader::array and
// Reader::object reserve their entries.
bool Writer::objectReference(const Amf3Value& v, bool& failed) {
    failed = false;
    if (auto it = m_objects.find(v.identity()); it != m_objects.end()) {
        failed = !u29(it->second << 1);
        return true;
    }
    m_objects.emplace(v.identity(), m_objectCount++);
    return false;
}

bool Writer::object(const Amf3Object& o) {
    // Every name with its length in front: names may hold any byte, a NUL too, and
    // two different traits must never share a key (nor, then, a reference).
    // Appended in order: GCC 12 warns (-Wrestrict) on a string put in front of another.
    std::string traitsKey = o.isDynamic ? "d" : "s";
    traitsKey += std::to_string(o.className.size());
    traitsKey += ':';
    traitsKey += o.className;
    // A dynamic object of class Pt with sealed members x and y has the key d2:Pt1:x1:y.
    for (const auto& m : o.sealedMembers) traitsKey += std::to_string(m.name.size()) + ':' + m.name;
    if (auto it = m_traits.find(traitsKey); it != m_traits.end()) {
        // The low bits 01 mean an inline object whose traits are a reference: traits 3 give 0x0D.
        if (!u29((it->second << 2) | 0x01)) return false;
    } else {
        // The count shares its header with four flag bits, so it has four bits fewer than a plain
        // number.
        if (o.sealedMembers.size() > (amf3::U29_MAX >> 4)) return false;
        // Entered before the member values are written, so a nested object of the same shape
        // refers to these traits instead of repeating them.
        m_traits.emplace(traitsKey, static_cast<std::uint32_t>(m_traits.size()));
        const std::uint32_t header =
            (static_cast<std::uint32_t>(o.sealedMembers.size()) << 4) | (o.isDynamic ? 0x08u : 0u) | 0x03u;
        if (!u29(header) || !stringRef(o.className)) return false;
        for (const auto& m : o.sealedMembers) {
            if (!stringRef(m.name)) return false;
        }
    }
    // Sealed values go out without names, in the order in which the traits list them.
    for (const auto& m : o.sealedMembers) {
        if (!value(m.value)) return false;
    }
    if (o.isDynamic) {
        for (const auto& m : o.dynamicMembers) {
            // An empty name would end the member list early.
            if (m.name.empty()) return false;
            if (!stringRef(m.name) || !value(m.value)) return false;
        }
        // An empty inline string, which a reader takes as the end of the dynamic members.
        byte(0x01);
    }
    return true;
}

bool Writer::array(const Amf3Array& a) {
    // The dense count comes first, but the dense items themselves follow the named members and
    // their terminator.
    if (!inlineLength(a.dense.size())) return false;
    for (const auto& m : a.associative) {
        if (m.name.empty()) return false;
        if (!stringRef(m.name) || !value(m.value)) return false;
    }
    byte(0x01);
    for (const auto& v : a.dense) {
        if (!value(v)) return false;
    }
    return true;
}

bool Writer::value(const Amf3Value& v) {
    using Type = Amf3Value::Type;
    bool failed = false;
    switch (v.type()) {
        case Type::Undefined:
            byte(amf3::UNDEFINED);
            return true;
        case Type::Null:
            byte(amf3::NULL_MARKER);
            return true;
        case Type::Boolean:
            byte(v.asBoolean() ? amf3::TRUE_MARKER : amf3::FALSE_MARKER);
            return true;
        case Type::Number: {
            const double d = v.asNumber();
            // Infinity equals its own trunc, hence the isfinite test. Negative zero is excluded
            // because an integer would lose its sign, so 3.0 can go out as an integer while 3.5
            // and -0.0 go out as doubles.
            const bool whole = std::isfinite(d) && d == std::trunc(d) && !(d == 0.0 && std::signbit(d));
            if (whole && d >= amf3::INTEGER_MIN && d <= amf3::INTEGER_MAX) {
                byte(amf3::INTEGER);
                // The mask keeps the low 29 bits of the two's complement form, so -1 is written as
                // 0x1FFFFFFF.
                return u29(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)) & amf3::U29_MAX);
            }
            byte(amf3::DOUBLE);
            dbl(d);
            return true;
        }
        case Type::String:
            byte(amf3::STRING);
            return stringRef(v.asText());
        case Type::XmlDocument:
        case Type::Xml:
        case Type::ByteArray:
            byte(v.is(Type::XmlDocument) ? amf3::XML_DOC : v.is(Type::Xml) ? amf3::XML : amf3::BYTE_ARRAY);
            // The marker is written even for a reference, since the reader picks the table and
            // expected kind from it.
            if (objectReference(v, failed)) return !failed;
            if (!inlineLength(v.asText().size())) return false;
            m_out += v.asText();
            return true;
        case Type::Date:
            byte(amf3::DATE);
            if (objectReference(v, failed)) return !failed;
            byte(0x01);
            dbl(v.asNumber());
            return true;
        case Type::Array:
            byte(amf3::ARRAY);
            if (objectReference(v, failed)) return !failed;
            return array(*v.asArray());
        case Type::Object:
            byte(amf3::OBJECT);
            if (objectReference(v, failed)) return !failed;
            return object(*v.asObject());
        case Type::VectorInt:
        case Type::VectorUint: {
            byte(v.is(Type::VectorInt) ? amf3::VECTOR_INT : amf3::VECTOR_UINT);
            if (objectReference(v, failed)) return !failed;
            const std::size_t count =
                v.is(Type::VectorInt) ? v.asVectorInt()->size() : v.asVectorUint()->size();
            if (!inlineLength(count)) return false;
            // The flag goes between the count and the items, where Reader::vector expects it.
            byte(v.isFixed() ? 1 : 0);
            if (v.is(Type::VectorInt)) {
                for (std::int32_t i : *v.asVectorInt()) u32(static_cast<std::uint32_t>(i));
            } else {
                for (std::uint32_t u : *v.asVectorUint()) u32(u);
            }
            return true;
        }
        case Type::VectorDouble:
            byte(amf3::VECTOR_DOUBLE);
            if (objectReference(v, failed)) return !failed;
            if (!inlineLength(v.asVectorDouble()->size())) return false;
            byte(v.isFixed() ? 1 : 0);
            for (double d : *v.asVectorDouble()) dbl(d);
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> Amf3Encoder::encode(const Amf3Value& value) {
    Writer writer;
    if (!writer.value(value)) return std::nullopt;
    // bytes() returns a reference, so without the move the whole output would be copied.
    return std::move(writer.bytes());
}

}  // namespace tessik
