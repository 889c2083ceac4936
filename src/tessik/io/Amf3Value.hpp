#pragma once
// One value of the AMF3 object encoding, the form profile files are kept in.
// Values are immutable once made; the bulky parts (texts, objects, arrays,
// vectors) are shared, so a value that a file references many times is held once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessik {

class Amf3Value;
struct Amf3Object;
struct Amf3Array;

class Amf3Value {
  public:
    enum class Type {
        Undefined,
        Null,
        Boolean,
        Number,
        String,
        XmlDocument,
        Date,
        Array,
        Object,
        Xml,
        ByteArray,
        VectorInt,
        VectorUint,
        VectorDouble,
    };

    Amf3Value() = default;  // undefined

    static Amf3Value undefined() { return {}; }
    static Amf3Value null();
    static Amf3Value boolean(bool value);
    static Amf3Value number(double value);
    static Amf3Value string(std::string text);
    static Amf3Value xmlDocument(std::string text);
    static Amf3Value xml(std::string text);
    static Amf3Value byteArray(std::string bytes);
    // Milliseconds since 1970-01-01 UTC.
    static Amf3Value date(double milliseconds);
    static Amf3Value array(Amf3Array array);
    static Amf3Value object(Amf3Object object);
    static Amf3Value vectorInt(std::vector<std::int32_t> items, bool fixed = false);
    static Amf3Value vectorUint(std::vector<std::uint32_t> items, bool fixed = false);
    static Amf3Value vectorDouble(std::vector<double> items, bool fixed = false);

    Type type() const { return m_type; }
    bool is(Type type) const { return m_type == type; }
    bool isNullOrUndefined() const { return m_type == Type::Null || m_type == Type::Undefined; }

    // Boolean: its value; anything else false.
    bool asBoolean() const { return m_boolean; }
    // Number and Date: its value; anything else 0.
    double asNumber() const { return m_number; }
    // String, XmlDocument, Xml and ByteArray: the text or bytes; anything else the empty text.
    const std::string& asText() const;
    // Null unless the value is of that kind.
    const Amf3Object* asObject() const { return m_object.get(); }
    const Amf3Array* asArray() const { return m_array.get(); }
    const std::vector<std::int32_t>* asVectorInt() const { return m_vectorInt.get(); }
    const std::vector<std::uint32_t>* asVectorUint() const { return m_vectorUint.get(); }
    const std::vector<double>* asVectorDouble() const { return m_vectorDouble.get(); }
    // Vectors: whether their length was fixed.
    bool isFixed() const { return m_boolean; }

    // The address of the shared part, so a writer can tell one object written twice
    // (and write a reference) from two equal ones; null for simple values.
    const void* identity() const;

    friend bool operator==(const Amf3Value& a, const Amf3Value& b);

  private:
    Type m_type = Type::Undefined;
    bool m_boolean = false;
    double m_number = 0.0;
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<const Amf3Object> m_object;
    std::shared_ptr<const Amf3Array> m_array;
    std::shared_ptr<const std::vector<std::int32_t>> m_vectorInt;
    std::shared_ptr<const std::vector<std::uint32_t>> m_vectorUint;
    std::shared_ptr<const std::vector<double>> m_vectorDouble;
};

struct Amf3Member {
    std::string name;
    Amf3Value value;
    friend bool operator==(const Amf3Member&, const Amf3Member&) = default;
};

// An object: its class name ("" for an anonymous one), its sealed members in
// trait order, then, when it is dynamic, its dynamic members in the order read.
struct Amf3Object {
    std::string className;
    bool isDynamic = false;
    std::vector<Amf3Member> sealedMembers;
    std::vector<Amf3Member> dynamicMembers;

    // The member of that name, sealed ones first; null when there is none.
    const Amf3Value* find(std::string_view name) const;
    friend bool operator==(const Amf3Object&, const Amf3Object&) = default;
};

// An array: its named part and its dense part.
struct Amf3Array {
    std::vector<Amf3Member> associative;
    std::vector<Amf3Value> dense;
    friend bool operator==(const Amf3Array&, const Amf3Array&) = default;
};

}  // namespace tessik
