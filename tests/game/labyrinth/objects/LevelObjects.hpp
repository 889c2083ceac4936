#pragma once
// Builds a level object the way the level factory does: by its qualified class
// name, placed, then given its file properties in file order, then completed
// the way the map parser completes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Game.hpp"
#include "game/core/QDGameFactoryReferences.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/newCore/Global.hpp"
#include "tessik/content/LevelClassRegistry.hpp"

namespace game::testing {

using FileProperties = std::vector<std::pair<std::string, tessik::PropertyValue>>;

template <class T>
std::shared_ptr<T> buildFromFile(double x, double y, const FileProperties& properties = {}) {
    const tessik::LevelClass* cls = QDGameFactoryReferences::registry().find(T::QUALIFIED_NAME);
    if (!cls) {
        ADD_FAILURE() << "no level class " << T::QUALIFIED_NAME;
        return nullptr;
    }
    const tessik::LevelObject o = cls->create();
    cls->setX(o, x);
    cls->setY(o, y);
    for (const auto& [name, value] : properties)
        EXPECT_TRUE(cls->setMember(o, name, value)) << T::QUALIFIED_NAME << " refused " << name;
    return o.as<T>();
}

// Registers the object as the map parser does and completes it.
template <class T>
std::shared_ptr<T> complete(std::shared_ptr<T> actor) {
    if (!actor) return actor;
    Actor::ENTITIES.push_back(actor);
    if (Global::game) Global::game->addActorToLists(actor);
    actor->objectComplete();
    return actor;
}

}  // namespace game::testing
