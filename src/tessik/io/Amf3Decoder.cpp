/*
 * Turns bytes holding one AMF3 value into an Amf3Value by recursive descent over a single forward
 * cursor. decode runs one Reader, whose value method reads a marker byte and hands the rest to the
 * reader for that kind; arrays and objects call value again for their members. Tables of strings,
 * complex values and traits grow during reading, and later references name their entries by index,
 * so entries must be added in exactly the order the data introduces them. A failure records a
 * message and unwinds the recursion through false returns.
 */
#include "tessik/io/Amf3Decoder.hpp"

#include <bit>
#include <memory>
#include <utility>
#include <vector>

#include "tessik/io/Amf3Markers.hpp"

namespace tessik {
namespace {

// The shape that several objects can share. Sealed values arrive without names, so the order of
// sealedNames is what pairs each value with its member.
struct Traits {
    std::string className;
    bool isDynamic = false;
    std::vector<std::string> sealedNames;
};

// A complex value in the reference table; an entry being read is not complete, and a
// reference to it (a value that contains itself) is refused rather than followed.
struct ObjectEntry {
    Amf3Value value;
    bool complete = false;
};

class Reader {
  public:
    explicit Reader(std::string_view in) : m_in(in) {}

    bool value(Amf3Value& out, int depth);
    const std::string& error() const { return m_error; }
    std::size_t position() const { return m_pos; }

  private:
    // Keeps only the first message, with the cursor position at that moment, and returns false so
    // that a caller can report and leave in one statement.
    bool fail(std::string message) {
        if (m_error.empty()) m_error = std::move(message) + " at byte " + std::to_string(m_pos);
        return false;
    }
    std::size_t remaining() const { return m_in.size() - m_pos; }
    bool byte(std::uint8_t& out) {
        if (remaining() < 1) return fail("the data ends early");
        out = static_cast<std::uint8_t>(m_in[m_pos++]);
        return true;
    }
    bool u29(std::uint32_t& out);
    bool u32(std::uint32_t& out);
    bool dbl(double& out);
    bool bytesOf(std::size_t length, std::string& out);
    bool stringRef(std::string& out);
    // Texts met again through references are copied; the copies are counted so
    // that a small file cannot expand without bound.
    bool spend(std::size_t bytes) {
        // The total runs over the whole decode, not per text. A 1 MiB string may be referenced 64
        // times, which reaches the limit exactly; one more reference fails.
        m_expanded += bytes;
        return m_expanded <= MAX_EXPANDED_BYTES || fail("the data expands too far");
    }
    bool referenced(std::uint32_t index, Amf3Value& out);
    // A reference that must name a value of this kind.
    bool referencedOfType(std::uint32_t index, Amf3Value::Type type, Amf3Value& out);
    // Hands out an index rather than a reference, because reading nested values can grow m_objects
    // and move its storage before the entry is completed.
    std::size_t reserveEntry();
    void completeEntry(std::size_t index, const Amf3Value& v) {
        m_objects[index].value = v;
        m_objects[index].complete = true;
    }
    bool object(Amf3Value& out, int depth);
    bool array(Amf3Value& out, int depth);
    bool textLike(Amf3Value::Type type, Amf3Value& out);
    bool date(Amf3Value& out);
    bool vector(std::uint8_t marker, Amf3Value& out);

    static constexpr std::size_t MAX_EXPANDED_BYTES = 64u << 20;
    static constexpr std::size_t MAX_VALUES = 1u << 20;

    std::string_view m_in;
    std::size_t m_pos = 0;
    std::string m_error;
    std::size_t m_expanded = 0;
    std::size_t m_valueCount = 0;
    std::vector<std::string> m_strings;
    std::vector<ObjectEntry> m_objects;
    std::vector<std::shared_ptr<const Traits>> m_traits;
};

// Seven bits per byte while the high bit is set, but a fourth byte gives all eight of its bits: 7
// + 7 + 7 + 8 = 29. The bytes 0x81 0x00 give (1 << 7) | 0 = 128.
bool Reader::u29(std::uint32_t& out) {
    out = 0;
    std::uint8_t b = 0;
    for (int i = 0; i < 3; ++i) {
        if (!byte(b)) return false;
        out = (out << 7) | (b & 0x7F);
        if ((b & 0x80) == 0) return true;
    }
    if (!byte(b)) return false;
    out = (out << 8) | b;
    return true;
}

bool Reader::u32(std::uint32_t& out) {
    // The most significant byte comes first. Checking all four bytes beforehand leaves the cursor
    // in place on short input and lets the loop index without further tests.
    if (remaining() < 4) return fail("the data ends early");
    out = 0;
    for (int i = 0; i < 4; ++i) out = (out << 8) | static_cast<std::uint8_t>(m_in[m_pos++]);
    return true;
}

bool Reader::dbl(double& out) {
    if (remaining() < 8) return fail("the data ends early");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<std::uint8_t>(m_in[m_pos++]);
    out = std::bit_cast<double>(bits);
    return true;
}

bool Reader::bytesOf(std::size_t length, std::string& out) {
    // Compared with remaining() instead of being added to m_pos, so the test cannot overflow, and
    // made before anything is allocated for the text.
    if (length > remaining()) return fail("a length of " + std::to_string(length) + " runs past the end");
    out.assign(m_in.substr(m_pos, length));
    m_pos += length;
    return true;
}

bool Reader::stringRef(std::string& out) {
    std::uint32_t header = 0;
    if (!u29(header)) return false;
    // The low bit tells the two forms apart: 0x06 is a reference to string 3, while 0x07 announces
    // three bytes of text right here.
    if ((header & 1) == 0) {
        const std::uint32_t index = header >> 1;
        if (index >= m_strings.size()) return fail("a string reference past its table");
        if (!spend(m_strings[index].size())) return false;
        out = m_strings[index];
        return true;
    }
    if (!bytesOf(header >> 1, out)) return false;
    // An empty text takes no index. Entering it would shift every later string reference by one,
    // and Writer::stringRef follows the same rule.
    if (!out.empty()) m_strings.push_back(out);
    return true;
}

bool Reader::referencedOfType(std::uint32_t index, Amf3Value::Type type, Amf3Value& out) {
    // out is assigned before its kind is checked, so after a false return it may hold a value of
    // the wrong kind and must not be used.
    if (!referenced(index, out)) return false;
    if (!out.is(type)) return fail("a reference to a value of another kind");
    return true;
}

bool Reader::referenced(std::uint32_t index, Amf3Value& out) {
    if (index >= m_objects.size()) return fail("an object reference past its table");
    if (!m_objects[index].complete) return fail("an object that contains itself");
    out = m_objects[index].value;
    return true;
}

std::size_t Reader::reserveEntry() {
    m_objects.emplace_back();
    return m_objects.size() - 1;
}

// One path for the three kinds that are a length and raw bytes. Unlike the texts of stringRef,
// these go into the object table, and an empty one takes an index too.
bool Reader::textLike(Amf3Value::Type type, Amf3Value& out) {
    std::uint32_t header = 0;
    if (!u29(header)) return false;
    if ((header & 1) == 0) return referencedOfType(header >> 1, type, out);
    std::string text;
    if (!bytesOf(header >> 1, text)) return false;
    using Type = Amf3Value::Type;
    out = type == Type::XmlDocument ? Amf3Value::xmlDocument(std::move(text))
          : type == Type::Xml       ? Amf3Value::xml(std::move(text))
                                    : Amf3Value::byteArray(std::move(text));
    // Nothing nested can refer to this value while it is read, so its entry is reserved and
    // completed in one step.
    completeEntry(reserveEntry(), out);
    return true;
}

bool Reader::date(Amf3Value& out) {
    std::uint32_t header = 0;
    if (!u29(header)) return false;
    // For an inline date only the low bit of the header matters; the time follows as a double.
    if ((header & 1) == 0) return referencedOfType(header >> 1, Amf3Value::Type::Date, out);
    double ms = 0;
    if (!dbl(ms)) return false;
    out = Amf3Value::date(ms);
    completeEntry(reserveEntry(), out);
    return true;
}

bool Reader::vector(std::uint8_t marker, Amf3Value& out) {
    const auto type = marker == amf3::VECTOR_INT    ? Amf3Value::Type::VectorInt
                      : marker == amf3::VECTOR_UINT ? Amf3Value::Type::VectorUint
                                                    : Amf3Value::Type::VectorDouble;
    std::uint32_t header = 0;
    if (!u29(header)) return false;
    if ((header & 1) == 0) return referencedOfType(header >> 1, type, out);
    const std::size_t count = header >> 1;
    std::uint8_t fixed = 0;
    // The flag lies between the count and the items, so it has to be read first for remaining() to
    // cover the items alone.
    if (!byte(fixed)) return false;
    const std::size_t itemSize = type == Amf3Value::Type::VectorDouble ? 8 : 4;
    // Dividing avoids the overflow that count * itemSize could have. With 20 bytes left, 20 / 8 =
    // 2 doubles are accepted and 3 refused. Since the items are then known to be present, the
    // loops below can ignore the results of dbl and u32.
    if (count > remaining() / itemSize)
        return fail("a vector of " + std::to_string(count) + " runs past the end");
    if (type == Amf3Value::Type::VectorDouble) {
        std::vector<double> items(count);
        for (auto& d : items) dbl(d);
        out = Amf3Value::vectorDouble(std::move(items), fixed != 0);
    } else if (type == Amf3Value::Type::VectorInt) {
        std::vector<std::int32_t> items(count);
        for (auto& i : items) {
            std::uint32_t u = 0;
            u32(u);
            // Reinterprets the 32 bits as two's complement: 0xFFFFFFFF becomes -1.
            i = static_cast<std::int32_t>(u);
        }
        out = Amf3Value::vectorInt(std::move(items), fixed != 0);
    } else {
        std::vector<std::uint32_t> items(count);
        for (auto& u : items) u32(u);
        out = Amf3Value::vectorUint(std::move(items), fixed != 0);
    }
    completeEntry(reserveEntry(), out);
    return true;
}

bool Reader::array(Amf3Value& out, int depth) {
    std::uint32_t header = 0;
    if (!u29(header)) return false;
    if ((header & 1) == 0) return referencedOfType(header >> 1, Amf3Value::Type::Array, out);
    const std::size_t denseCount = header >> 1;
    // Every value takes at least one byte.
    if (denseCount > remaining())
        return fail("an array of " + std::to_string(denseCount) + " runs past the end");
    // Reserved before any member is read, so a container's index is lower than those of the values
    // inside it: for an outermost array holding a date, the array is 0 and the date 1. Reserving
    // afterwards would make references name the wrong entries.
    const std::size_t entry = reserveEntry();
    Amf3Array a;
    // Named members come first and end at an empty name; only then do the dense items follow,
    // although their count was in the header.
    while (true) {
        std::string name;
        if (!stringRef(name)) return false;
        if (name.empty()) break;
        Amf3Value v;
        if (!value(v, depth + 1)) return false;
        a.associative.push_back({std::move(name), std::move(v)});
    }
    for (std::size_t i = 0; i < denseCount; ++i) {
        Amf3Value v;
        if (!value(v, depth + 1)) return false;
        a.dense.push_back(std::move(v));
    }
    out = Amf3Value::array(std::move(a));
    completeEntry(entry, out);
    return true;
}

bool Reader::object(Amf3Value& out, int depth) {
    std::uint32_t header = 0;
    if (!u29(header)) return false;
    if ((header & 1) == 0) return referencedOfType(header >> 1, Amf3Value::Type::Object, out);
    std::shared_ptr<const Traits> traits;
    // Header bits from the lowest: inline object, inline traits, externalizable, dynamic, then the
    // sealed count. 0x2B is therefore a dynamic object with 0x2B >> 4 = 2 sealed names. With the
    // second bit clear the rest is a traits index, so 0x05 means traits 1.
    if ((header & 2) == 0) {
        const std::uint32_t index = header >> 2;
        if (index >= m_traits.size()) return fail("a traits reference past its table");
        traits = m_traits[index];
    } else {
        if (header & 4) return fail("an externalizable object, which has no portable form");
        auto made = std::make_shared<Traits>();
        made->isDynamic = (header & 8) != 0;
        const std::size_t sealedCount = header >> 4;
        // Every name and every value takes at least one byte.
        if (sealedCount > remaining() / 2) {
            return fail("traits of " + std::to_string(sealedCount) + " members run past the end");
        }
        if (!stringRef(made->className)) return false;
        for (std::size_t i = 0; i < sealedCount; ++i) {
            std::string name;
            if (!stringRef(name)) return false;
            made->sealedNames.push_back(std::move(name));
        }
        traits = made;
        // Entered after the names but before any member value is read, so that a nested object of
        // the same shape can already refer to these traits.
        m_traits.push_back(traits);
    }
    const std::size_t entry = reserveEntry();
    Amf3Object o;
    // Class and member names are copied into every object that uses the traits, so they count
    // towards the expansion limit each time, even for the object that introduced them.
    if (!spend(traits->className.size())) return false;
    o.className = traits->className;
    o.isDynamic = traits->isDynamic;
    for (const auto& name : traits->sealedNames) {
        Amf3Value v;
        if (!value(v, depth + 1)) return false;
        if (!spend(name.size())) return false;
        o.sealedMembers.push_back({name, std::move(v)});
    }
    if (traits->isDynamic) {
        while (true) {
            std::string name;
            if (!stringRef(name)) return false;
            if (name.empty()) break;
            Amf3Value v;
            if (!value(v, depth + 1)) return false;
            o.dynamicMembers.push_back({std::move(name), std::move(v)});
        }
    }
    out = Amf3Value::object(std::move(o));
    completeEntry(entry, out);
    return true;
}

bool Reader::value(Amf3Value& out, int depth) {
    // The outermost value has depth 0, so a value 64 levels down is still read and one at 65 is
    // refused. This bounds the recursion, and so the stack.
    if (depth > Amf3Decoder::MAX_DEPTH) return fail("values nested too deep");
    // Counts every value in the whole input, nested ones and references included.
    if (++m_valueCount > MAX_VALUES) return fail("too many values");
    std::uint8_t marker = 0;
    if (!byte(marker)) return false;
    switch (marker) {
        case amf3::UNDEFINED:
            out = Amf3Value::undefined();
            return true;
        case amf3::NULL_MARKER:
            out = Amf3Value::null();
            return true;
        case amf3::FALSE_MARKER:
        case amf3::TRUE_MARKER:
            out = Amf3Value::boolean(marker == amf3::TRUE_MARKER);
            return true;
        case amf3::INTEGER: {
            std::uint32_t u = 0;
            if (!u29(u)) return false;
            // 29-bit two's complement.
            const std::int32_t i =
                (u & 0x10000000u) ? static_cast<std::int32_t>(u) - 0x20000000 : static_cast<std::int32_t>(u);
            // Bit 28 is the sign: 0x1FFFFFFF is 536870911, less 536870912 gives -1.
            out = Amf3Value::number(i);
            return true;
        }
        case amf3::DOUBLE: {
            double d = 0;
            if (!dbl(d)) return false;
            out = Amf3Value::number(d);
            return true;
        }
        // Strings use their own table and take no object index, so they must not reserve an entry.
        case amf3::STRING: {
            std::string text;
            if (!stringRef(text)) return false;
            out = Amf3Value::string(std::move(text));
            return true;
        }
        case amf3::XML_DOC:
            return textLike(Amf3Value::Type::XmlDocument, out);
        case amf3::XML:
            return textLike(Amf3Value::Type::Xml, out);
        case amf3::BYTE_ARRAY:
            return textLike(Amf3Value::Type::ByteArray, out);
        case amf3::DATE:
            return date(out);
        case amf3::ARRAY:
            return array(out, depth);
        case amf3::OBJECT:
            return object(out, depth);
        case amf3::VECTOR_INT:
        case amf3::VECTOR_UINT:
        case amf3::VECTOR_DOUBLE:
            return vector(marker, out);
        default:
            // Steps back onto the marker, so that both the message and the consumed count point at
            // the unknown byte rather than past it.
            --m_pos;
            return fail("an unknown type marker " + std::to_string(marker));
    }
}

}  // namespace

Amf3Decoder::Result Amf3Decoder::decode(std::string_view bytes) {
    Result result;
    Reader reader(bytes);
    Amf3Value v;
    if (reader.value(v, 0)) {
        result.value = std::move(v);
    } else {
        // The partly read value is dropped, and consumed then tells how far reading got, not the
        // length of a value.
        result.error = reader.error();
    }
    result.consumed = reader.position();
    return result;
}

}  // namespace tessik
