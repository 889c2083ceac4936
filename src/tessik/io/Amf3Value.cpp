/*
 * Builds AMF3 values, compares them and looks up object members. A factory starts from an
 * undefined value, sets the type tag and fills the fields that kind uses. Bulky contents go behind
 * a shared pointer to const, so copying a value copies pointers and keeps its identity. The tag
 * decides which field is meaningful, and both identity() and operator== switch on it, so a new
 * kind with shared contents needs a case in each as well as a factory.
 */
#include "tessik/io/Amf3Value.hpp"

#include <utility>

namespace tessik {
namespace {

// asText() returns a reference, so the empty text must outlive the call; one static string serves
// every value that has no text.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Amf3Value Amf3Value::null() {
    Amf3Value v;
    v.m_type = Type::Null;
    return v;
}

Amf3Value Amf3Value::boolean(bool value) {
    Amf3Value v;
    v.m_type = Type::Boolean;
    v.m_boolean = value;
    return v;
}

Amf3Value Amf3Value::number(double value) {
    Amf3Value v;
    v.m_type = Type::Number;
    v.m_number = value;
    return v;
}

Amf3Value Amf3Value::string(std::string text) {
    Amf3Value v;
    v.m_type = Type::String;
    v.m_text = std::make_shared<const std::string>(std::move(text));
    return v;
}

Amf3Value Amf3Value::xmlDocument(std::string text) {
    // Goes through string() so the bytes are stored the same way, then changes only the tag. xml()
    // and byteArray() do likewise, which is why asText() serves all four kinds.
    Amf3Value v = string(std::move(text));
    v.m_type = Type::XmlDocument;
    return v;
}

Amf3Value Amf3Value::xml(std::string text) {
    Amf3Value v = string(std::move(text));
    v.m_type = Type::Xml;
    return v;
}

Amf3Value Amf3Value::byteArray(std::string bytes) {
    Amf3Value v = string(std::move(bytes));
    v.m_type = Type::ByteArray;
    return v;
}

Amf3Value Amf3Value::date(double milliseconds) {
    Amf3Value v;
    v.m_type = Type::Date;
    v.m_number = milliseconds;
    // A date is a complex value in the encoding: it gets an identity of its own.
    v.m_text = std::make_shared<const std::string>();
    return v;
}

Amf3Value Amf3Value::array(Amf3Array array) {
    Amf3Value v;
    v.m_type = Type::Array;
    v.m_array = std::make_shared<const Amf3Array>(std::move(array));
    return v;
}

Amf3Value Amf3Value::object(Amf3Object object) {
    Amf3Value v;
    v.m_type = Type::Object;
    v.m_object = std::make_shared<const Amf3Object>(std::move(object));
    return v;
}

Amf3Value Amf3Value::vectorInt(std::vector<std::int32_t> items, bool fixed) {
    Amf3Value v;
    v.m_type = Type::VectorInt;
    // Vectors keep their fixed-length flag in m_boolean, the field isFixed() reads; equality
    // compares it too.
    v.m_boolean = fixed;
    v.m_vectorInt = std::make_shared<const std::vector<std::int32_t>>(std::move(items));
    return v;
}

Amf3Value Amf3Value::vectorUint(std::vector<std::uint32_t> items, bool fixed) {
    Amf3Value v;
    v.m_type = Type::VectorUint;
    v.m_boolean = fixed;
    v.m_vectorUint = std::make_shared<const std::vector<std::uint32_t>>(std::move(items));
    return v;
}

Amf3Value Amf3Value::vectorDouble(std::vector<double> items, bool fixed) {
    Amf3Value v;
    v.m_type = Type::VectorDouble;
    v.m_boolean = fixed;
    v.m_vectorDouble = std::make_shared<const std::vector<double>>(std::move(items));
    return v;
}

const std::string& Amf3Value::asText() const {
    return m_text ? *m_text : emptyText();
}

// Copies of one value give the same address, while two values built separately from equal contents
// give different ones. The address holds only as long as some value still shares that part.
const void* Amf3Value::identity() const {
    switch (m_type) {
        case Type::XmlDocument:
        case Type::Xml:
        case Type::ByteArray:
        case Type::Date:
            return m_text.get();
        case Type::Array:
            return m_array.get();
        case Type::Object:
            return m_object.get();
        case Type::VectorInt:
            return m_vectorInt.get();
        case Type::VectorUint:
            return m_vectorUint.get();
        case Type::VectorDouble:
            return m_vectorDouble.get();
        // A String lands here although its text is shared: it counts as a simple value and has no
        // identity.
        default:
            return nullptr;
    }
}

// Values of different types are never equal, so an XmlDocument and an Xml with the same text
// differ. Numbers and dates follow double comparison: NaN differs from itself.
bool operator==(const Amf3Value& a, const Amf3Value& b) {
    if (a.m_type != b.m_type) return false;
    using Type = Amf3Value::Type;
    switch (a.m_type) {
        case Type::Undefined:
        case Type::Null:
            return true;
        case Type::Boolean:
            return a.m_boolean == b.m_boolean;
        case Type::Number:
        case Type::Date:
            return a.m_number == b.m_number;
        case Type::String:
        case Type::XmlDocument:
        case Type::Xml:
        case Type::ByteArray:
            return a.asText() == b.asText();
        case Type::Array:
            // The pointer test settles two values that share one array without walking its
            // contents; otherwise the members and items are compared in order, which calls this
            // operator again for nested values.
            return a.m_array == b.m_array || *a.m_array == *b.m_array;
        case Type::Object:
            return a.m_object == b.m_object || *a.m_object == *b.m_object;
        case Type::VectorInt:
            return a.m_boolean == b.m_boolean && *a.m_vectorInt == *b.m_vectorInt;
        case Type::VectorUint:
            return a.m_boolean == b.m_boolean && *a.m_vectorUint == *b.m_vectorUint;
        case Type::VectorDouble:
            return a.m_boolean == b.m_boolean && *a.m_vectorDouble == *b.m_vectorDouble;
    }
    return false;
}

// A linear search that returns the first match, so a sealed member hides a dynamic one of the same
// name. The pointer leads into this object's own lists and is valid only while they are unchanged.
const Amf3Value* Amf3Object::find(std::string_view name) const {
    for (const auto& m : sealedMembers) {
        if (m.name == name) return &m.value;
    }
    for (const auto& m : dynamicMembers) {
        if (m.name == name) return &m.value;
    }
    return nullptr;
}

}  // namespace tessik
