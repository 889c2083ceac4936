/*
 * Looks up level classes and their members by name and passes each call on to the functions stored
 * at registration. Unknown names come back as null, false or nothing, so callers decide how to
 * report them.
 */
#include "tessik/content/LevelClassRegistry.hpp"

namespace tessik {

LevelObject LevelClass::create() const {
    return m_create();
}

const LevelClass::Member* LevelClass::member(std::string_view name) const {
    auto it = m_members.find(name);
    return it == m_members.end() ? nullptr : &it->second;
}

bool LevelClass::setMember(const LevelObject& o, std::string_view name, const PropertyValue& value) const {
    const Member* m = member(name);
    return m && o.object && m->set(o.object.get(), value);
}

std::optional<std::string> LevelClass::getMember(const LevelObject& o, std::string_view name) const {
    const Member* m = member(name);
    if (!m || !o.object) return std::nullopt;
    return m->get(o.object.get());
}

LevelClassRegistry& LevelClassRegistry::global() {
    static LevelClassRegistry registry;
    return registry;
}

void LevelClassRegistry::reset() {
    // This destroys the class entries, while objects already made keep plain pointers to theirs in
    // levelClass, which must not be followed afterwards.
    global().clear();
}

const LevelClass* LevelClassRegistry::find(std::string_view qualifiedName) const {
    auto it = m_classes.find(qualifiedName);
    return it == m_classes.end() ? nullptr : it->second.get();
}

}  // namespace tessik
