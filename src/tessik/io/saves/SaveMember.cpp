/*
 * Converts between a record's typed fields and AMF3 values. A SaveMember holds a pointer to a
 * field, so it is valid only while the record stays alive at the same address; get reads through
 * that pointer and set writes through it. set picks its conversion by the field's type and
 * finishes converting before it assigns, so a refused value leaves the field unchanged.
 */
#include "tessik/io/saves/SaveMember.hpp"

#include <cmath>
#include <limits>

#include "tessik/utils/NumberText.hpp"

namespace tessik {
namespace {

using Type = Amf3Value::Type;

// Null becomes 0 but undefined becomes NaN, as in ECMAScript. Lists, objects, dates and the other
// kinds have no number here, and the empty answer makes the caller refuse them.
std::optional<double> toNumber(const Amf3Value& v) {
    switch (v.type()) {
        case Type::Number:
            return v.asNumber();
        case Type::Boolean:
            return v.asBoolean() ? 1.0 : 0.0;
        case Type::String:
            return NumberText::toNumber(v.asText());
        case Type::Null:
            return 0.0;
        case Type::Undefined:
            return std::numeric_limits<double>::quiet_NaN();
        default:
            return std::nullopt;
    }
}

// May leave a partly filled list behind when it answers false, so callers must pass a scratch list
// and not the field itself.
bool toUintList(const Amf3Value& v, std::vector<std::uint32_t>& out) {
    if (const auto* items = v.asVectorUint()) {
        out = *items;
        return true;
    }
    out.clear();
    if (const auto* items = v.asVectorInt()) {
        // The cast wraps modulo 2^32: -1 becomes 4294967295.
        for (std::int32_t i : *items) out.push_back(static_cast<std::uint32_t>(i));
        return true;
    }
    if (const auto* items = v.asVectorDouble()) {
        for (double d : *items) out.push_back(NumberText::toUint32(d));
        return true;
    }
    // A writer without typed vectors may store a plain list of numbers.
    if (const auto* a = v.asArray(); a && a->associative.empty()) {
        for (const auto& item : a->dense) {
            // Items follow the rules of a single number, so true counts as 1 and null as 0. One
            // item without a number, such as a nested array, refuses the whole list.
            auto n = toNumber(item);
            if (!n) return false;
            out.push_back(NumberText::toUint32(*n));
        }
        return true;
    }
    return false;
}

// Completes the reason given by set, so that a log line reads "cannot take an array; it keeps its
// value."
std::string kindName(const Amf3Value& v) {
    switch (v.type()) {
        case Type::Undefined:
            return "undefined";
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "a boolean";
        case Type::Number:
            return "a number";
        case Type::String:
            return "a string";
        case Type::XmlDocument:
        case Type::Xml:
            return "XML";
        case Type::Date:
            return "a date";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
        case Type::ByteArray:
            return "a byte array";
        case Type::VectorInt:
        case Type::VectorUint:
        case Type::VectorDouble:
            return "a vector";
    }
    return "a value";
}

}  // namespace

// The visitor's overload is chosen by the field's pointer type, so a new alternative in Field
// needs one here or the code won't compile.
Amf3Value SaveMember::get() const {
    struct Visitor {
        Amf3Value operator()(double* f) const { return Amf3Value::number(*f); }
        Amf3Value operator()(std::uint32_t* f) const { return Amf3Value::number(*f); }
        // Null marks an unset text and differs from an empty one. set turns null back into unset,
        // so the difference survives a save and a load.
        Amf3Value operator()(std::optional<std::string>* f) const {
            return *f ? Amf3Value::string(**f) : Amf3Value::null();
        }
        Amf3Value operator()(std::vector<std::uint32_t>* f) const { return Amf3Value::vectorUint(*f); }
    };
    return std::visit(Visitor{}, m_field);
}

// It can be const because only the field pointed to changes, not the member entry.
bool SaveMember::set(const Amf3Value& value, std::string& why) const {
    const std::string cannot = "cannot take " + kindName(value);
    if (auto* f = std::get_if<double*>(&m_field)) {
        auto n = toNumber(value);
        if (!n) {
            why = cannot;
            return false;
        }
        **f = *n;
        return true;
    }
    if (auto* f = std::get_if<std::uint32_t*>(&m_field)) {
        auto n = toNumber(value);
        if (!n) {
            why = cannot;
            return false;
        }
        **f = NumberText::toUint32(*n);
        return true;
    }
    if (auto* f = std::get_if<std::optional<std::string>*>(&m_field)) {
        switch (value.type()) {
            case Type::String:
                **f = value.asText();
                return true;
            case Type::Null:
            case Type::Undefined:
                (*f)->reset();
                return true;
            case Type::Number:
                **f = NumberText::toText(value.asNumber());
                return true;
            case Type::Boolean:
                **f = value.asBoolean() ? "true" : "false";
                return true;
            default:
                why = cannot;
                return false;
        }
    }
    // The one alternative left after the three checks above; for any other, std::get would throw.
    auto* f = std::get<std::vector<std::uint32_t>*>(m_field);
    // A list that is missing keeps its default rather than becoming unusable.
    std::vector<std::uint32_t> items;
    if (!toUintList(value, items)) {
        why = cannot;
        return false;
    }
    *f = std::move(items);
    return true;
}

}  // namespace tessik
