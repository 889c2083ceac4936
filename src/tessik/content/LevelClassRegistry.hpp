#pragma once
// The table of classes that level files may name: qualified class name to a
// maker of new objects and the members that a file may set by name from text.
// The game registers its level classes; the level factory reads the table.
//
//     registry.add<Gold>("game.labyrinth.objects.Gold")
//         .member("value", &Gold::m_value)
//         .member("levelNum", &LevelIcon::getLevelNum, &LevelIcon::setLevelNum);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "platform/display/Node.hpp"
#include "tessik/utils/NumberText.hpp"

namespace tessik {

enum class MemberType { Text, Number, Int, Uint, Boolean };

// What a level file gives for a property: a Boolean ("True" or "False") or text.
using PropertyValue = std::variant<bool, std::string>;

class LevelClass;

// One object made from a level file.
struct LevelObject {
    std::shared_ptr<void> object;
    platform::NodePtr node;  // the same object, when its class is a display node
    const LevelClass* levelClass = nullptr;
    std::type_index type = typeid(void);

    // The object as its own class (or, for display nodes, any class it derives from).
    template <class T>
    std::shared_ptr<T> as() const {
        if (type == typeid(T)) return std::static_pointer_cast<T>(object);
        if constexpr (std::is_base_of_v<platform::Node, T>) return std::dynamic_pointer_cast<T>(node);
        return nullptr;
    }
};

class LevelClass {
  public:
    struct Member {
        MemberType type = MemberType::Text;
        // False when the member cannot take the value.
        std::function<bool(void* object, const PropertyValue& value)> set;
        std::function<std::string(const void* object)> get;
    };

    const std::string& name() const { return m_name; }
    LevelObject create() const;
    void setX(const LevelObject& o, double v) const { m_setX(o.object.get(), v); }
    void setY(const LevelObject& o, double v) const { m_setY(o.object.get(), v); }
    const Member* member(std::string_view name) const;
    // False (and nothing changed) when the class has no such member or it refuses the value.
    bool setMember(const LevelObject& o, std::string_view name, const PropertyValue& value) const;
    // The member's value as text, or nothing when there is no such member.
    std::optional<std::string> getMember(const LevelObject& o, std::string_view name) const;

  private:
    template <class T>
    friend class LevelClassBuilder;
    friend class LevelClassRegistry;

    std::string m_name;
    std::type_index m_type = typeid(void);
    std::function<LevelObject()> m_create;
    std::function<void(void*, double)> m_setX;
    std::function<void(void*, double)> m_setY;
    std::map<std::string, Member, std::less<>> m_members;
};

namespace level_detail {

template <class M>
constexpr MemberType memberTypeOf() {
    if constexpr (std::is_same_v<M, bool>)
        return MemberType::Boolean;
    else if constexpr (std::is_same_v<M, std::int32_t>)
        return MemberType::Int;
    else if constexpr (std::is_same_v<M, std::uint32_t>)
        return MemberType::Uint;
    else if constexpr (std::is_same_v<M, double>)
        return MemberType::Number;
    else {
        static_assert(std::is_same_v<M, std::string>,
                      "level members are text, double, int32, uint32 or bool");
        return MemberType::Text;
    }
}

// A file's value as a member of type M: "True"/"False" become the Boolean, which
// other types take as "true"/"false" or 1/0; text goes through the number rules.
template <class M>
M convert(const PropertyValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        if constexpr (std::is_same_v<M, std::string>)
            return *b ? "true" : "false";
        else
            return static_cast<M>(*b ? 1 : 0);
    }
    const std::string& text = std::get<std::string>(value);
    if constexpr (std::is_same_v<M, bool>)
        return true;
    else if constexpr (std::is_same_v<M, std::int32_t>)
        return NumberText::toInt32(NumberText::toNumber(text));
    else if constexpr (std::is_same_v<M, std::uint32_t>)
        return NumberText::toUint32(NumberText::toNumber(text));
    else if constexpr (std::is_same_v<M, double>)
        return NumberText::toNumber(text);
    else
        return text;
}

template <class M>
std::string toText(const M& v) {
    if constexpr (std::is_same_v<M, bool>)
        return v ? "true" : "false";
    else if constexpr (std::is_same_v<M, double>)
        return NumberText::toText(v);
    else if constexpr (std::is_same_v<M, std::string>)
        return v;
    else
        return std::to_string(v);
}

}  // namespace level_detail

template <class T>
class LevelClassBuilder {
  public:
    explicit LevelClassBuilder(LevelClass& c) : m_class(c) {}

    // A public data member.
    template <class M>
    LevelClassBuilder& member(const std::string& name, M T::*field) {
        LevelClass::Member m;
        m.type = level_detail::memberTypeOf<M>();
        m.set = [field](void* o, const PropertyValue& v) {
            static_cast<T*>(o)->*field = level_detail::convert<M>(v);
            return true;
        };
        m.get = [field](const void* o) { return level_detail::toText<M>(static_cast<const T*>(o)->*field); };
        m_class.m_members[name] = std::move(m);
        return *this;
    }

    // A getter and a setter; a setter that returns bool may refuse the value.
    template <class M, class G, class R>
    LevelClassBuilder& member(const std::string& name, G getter, R (T::*setter)(M)) {
        using V = std::remove_cvref_t<M>;
        LevelClass::Member m;
        m.type = level_detail::memberTypeOf<V>();
        m.set = [setter](void* o, const PropertyValue& v) {
            if constexpr (std::is_same_v<R, bool>) {
                return (static_cast<T*>(o)->*setter)(level_detail::convert<V>(v));
            } else {
                (static_cast<T*>(o)->*setter)(level_detail::convert<V>(v));
                return true;
            }
        };
        m.get = [getter](const void* o) {
            return level_detail::toText<V>(V((static_cast<const T*>(o)->*getter)()));
        };
        m_class.m_members[name] = std::move(m);
        return *this;
    }

  private:
    LevelClass& m_class;
};

class LevelClassRegistry {
  public:
    // The table the game fills and the level factory reads by default.
    static LevelClassRegistry& global();
    // Empties the global table (tests).
    static void reset();

    // Registers (or replaces) a class that can be made without arguments and
    // has settable x and y.
    template <class T>
    LevelClassBuilder<T> add(const std::string& qualifiedName) {
        auto c = std::make_unique<LevelClass>();
        c->m_name = qualifiedName;
        c->m_type = typeid(T);
        const LevelClass* self = c.get();
        c->m_create = [self] {
            auto p = std::make_shared<T>();
            // A class that must register itself once it is whole (and shared) says so.
            if constexpr (requires { p->levelObjectCreated(); }) p->levelObjectCreated();
            LevelObject o;
            if constexpr (std::is_base_of_v<platform::Node, T>) o.node = p;
            o.object = std::move(p);
            o.levelClass = self;
            o.type = typeid(T);
            return o;
        };
        c->m_setX = [](void* o, double v) { static_cast<T*>(o)->setX(v); };
        c->m_setY = [](void* o, double v) { static_cast<T*>(o)->setY(v); };
        LevelClass& ref = *c;
        m_classes[qualifiedName] = std::move(c);
        return LevelClassBuilder<T>(ref);
    }

    const LevelClass* find(std::string_view qualifiedName) const;
    bool has(std::string_view qualifiedName) const { return find(qualifiedName) != nullptr; }
    void clear() { m_classes.clear(); }
    std::size_t size() const { return m_classes.size(); }

  private:
    std::map<std::string, std::unique_ptr<LevelClass>, std::less<>> m_classes;
};

}  // namespace tessik
