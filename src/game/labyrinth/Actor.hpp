#pragma once
// Base of every object in a labyrinth level and on the level-select map: an
// animated clip whose one art child shows frames chosen by label, with a world
// box kept apart from the drawn position, a velocity, a facing, an action and
// the list flags that decide which of the controller's per-frame lists it joins.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "tessik/display/IDisplayPosition.hpp"
#include "tessik/geom/AABB.hpp"
#include "tessik/geom/Vector2.hpp"
#include "tessik/utils/BitFlags32.hpp"
#include "tessik/utils/IDisposable.hpp"

namespace tessik {
class LevelBackground;
class LevelVector;
}  // namespace tessik

namespace game {

class Actor;
using ActorPtr = std::shared_ptr<Actor>;

class Actor : public platform::Container, public tessik::IDisposable {
public:
    static constexpr std::uint32_t ObjectType_Updatable = 1;
    static constexpr std::uint32_t ObjectType_Animatable = 2;
    static constexpr std::uint32_t ObjectType_Movable = 4;
    static constexpr std::uint32_t ObjectType_Collidable = 8;

    static constexpr std::uint32_t DIRECTION_UP = 0;
    static constexpr std::uint32_t DIRECTION_DOWN = 1;
    static constexpr std::uint32_t DIRECTION_LEFT = 2;
    static constexpr std::uint32_t DIRECTION_RIGHT = 3;
    static constexpr std::uint32_t DIRECTION_NONE = 4;
    static constexpr std::array<const char*, 5> DIRECTION_ANIMS{"Up", "Down", "Side", "Side", ""};
    static constexpr int CENTER_ORIGIN = 0;
    static constexpr int BOTTOM_CENTER_ORIGIN = 1;
    static constexpr const char* LOG_NAME = "Actor";

    // The current level's registries. CAMERA_LIST holds anything with a drawn
    // position the camera shifts: actors, the main background, the file's vectors.
    static std::vector<ActorPtr> ENTITIES;
    static std::vector<tessik::DisplayPositionPtr> CAMERA_LIST;
    static std::vector<tessik::DisplayPositionPtr> CAMERA_PLX;
    static std::vector<std::shared_ptr<tessik::LevelBackground>> BACKGROUNDS;
    static std::vector<std::shared_ptr<tessik::LevelVector>> VECTORS;
    static void clearRegistries();

    explicit Actor(double x = 0, double y = 0);
    ~Actor() override = default;

    // --- world box and derived values ---
    void setBoundingBox(double x, double y, double width, double height, double offsetX = 0, double offsetY = 0);
    tessik::AABB& boundingBox() { return m_boundingBox; }
    const tessik::AABB& boundingBox() const { return m_boundingBox; }
    double getX() const { return m_boundingBox.getX(); }
    double getY() const { return m_boundingBox.getY(); }
    double worldLeft() const { return getX(); }
    double worldTop() const { return getY(); }
    double worldRight() const { return getX() + m_boundingBox.width; }
    double worldBottom() const { return getY() + m_boundingBox.height; }
    double worldCenterX() const;
    double worldCenterY() const;
    tessik::Vector2 worldCenter() const { return {worldCenterX(), worldCenterY()}; }
    double getVX() const { return m_velX; }
    double getVY() const { return m_velY; }
    bool isEnabled() const { return m_isActive; }
    bool hasAsset() const { return m_resource != nullptr; }
    const std::shared_ptr<platform::Clip>& resource() const { return m_resource; }
    std::uint32_t direction() const { return m_direction; }
    bool ignoresCamera() const { return m_ignoresCamera; }
    bool isUpdatable() const { return m_objectListFlags.testFlags(ObjectType_Updatable); }
    bool isAnimatable() const { return m_objectListFlags.testFlags(ObjectType_Animatable); }
    bool isMovable() const { return m_objectListFlags.testFlags(ObjectType_Movable); }
    bool isCollidable() const { return m_objectListFlags.testFlags(ObjectType_Collidable); }
    bool canMoveInDirection(std::uint32_t d) const { return d < 4 && m_canMoveInDirection[d]; }
    const std::string& action() const { return m_action; }
    bool loopsAction() const { return m_loopAction; }
    const std::string& lastActionLabel() const { return m_lastActionLabel; }

    // --- level-file properties every actor accepts ---
    std::string assetUrl;
    std::uint32_t priority = 0;

    // --- the per-frame protocol ---
    virtual void addResource(std::shared_ptr<platform::Clip> clip = nullptr, double inset = 0);
    virtual void objectComplete();
    void checkCollision(Actor& other);
    virtual void collideWith(Actor& other) { (void)other; }
    virtual void activate() { m_isActive = true; }
    void doUpdate(double dt);
    bool doMovement();
    void doAnimation(double dt);
    virtual void reset();
    void dispose() override {}
    void enable() { m_isActive = true; }
    void disable() { m_isActive = false; }
    virtual void checkWorldCollision(const std::vector<std::shared_ptr<tessik::LevelVector>>& vectors);

    // Kinds the collision pair rule tells apart.
    virtual bool isPlayer() const { return false; }
    virtual bool isVampire() const { return false; }
    virtual bool isTearGas() const { return false; }
    virtual bool isLightBeam() const { return false; }

protected:
    // Gives an unseen trigger its size: a clear square as its art, the actor transparent.
    void addInvisibleZone(double size);
    virtual void initCollision() {}
    virtual void animationHandler();
    virtual void update(double dt) { (void)dt; }
    virtual void progressiveAnimation() {}
    virtual bool move();
    void moveInDirection(std::uint32_t direction, double speed);
    std::string currentDirection() const;
    std::string actionLabel() const;

    double m_initX;
    double m_initY;
    double m_velX = 0;
    double m_velY = 0;
    bool m_isActive = false;
    std::shared_ptr<platform::Clip> m_resource;
    std::string m_action;
    bool m_loopAction = true;
    tessik::BitFlags32 m_objectListFlags;
    std::uint32_t m_direction = DIRECTION_NONE;
    std::array<bool, 4> m_canMoveInDirection{true, true, true, true};
    int m_originType = BOTTOM_CENTER_ORIGIN;
    bool m_ignoresCamera = false;
    tessik::AABB m_boundingBox;
    bool m_addToScreenAtStart = true;
    std::string m_lastActionLabel;
};

}  // namespace game
