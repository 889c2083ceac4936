#include "game/labyrinth/enemies/Vampire.hpp"

#include "game/core/Game.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace game {

void Vampire::levelObjectCreated() {
    Game::s_vampireContainer.push_back(std::static_pointer_cast<Vampire>(shared_from_this()));
}

void Vampire::addPatrolPoint(const std::shared_ptr<VampPatrolPoint>& point) {
    if (!point) return;
    const double artWidth = m_resource ? m_resource->width() : 0;
    const double artHeight = m_resource ? m_resource->height() : 0;
    point->x -= tessik::MathUtils::integerHalf(artWidth);
    point->y -= tessik::MathUtils::integerHalf(artHeight);
    if (!canPatrol) return;
    for (auto it = m_patrolPoints.begin(); it != m_patrolPoints.end(); ++it) {
        const auto& held = *it;
        if (held->patrolSequence == point->patrolSequence && held->patrolId == point->patrolId) return;
        if (held->patrolSequence > point->patrolSequence) {
            m_patrolPoints.insert(it, point);
            m_isPatrolling = true;
            return;
        }
    }
    m_patrolPoints.push_back(point);
    m_isPatrolling = true;
}

}  // namespace game
