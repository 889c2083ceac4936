/*
 * Keeps a segment as two optional end points plus the offset between them, so that moving the
 * start carries the end along, and draws it for debugging.
 */
#include "tessik/content/elements/LevelVector.hpp"

#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"

namespace tessik {

std::shared_ptr<LevelVector> LevelVector::segment(double x1, double y1, double x2, double y2,
                                                  std::string_view direction) {
    auto v = std::make_shared<LevelVector>();
    v->setStart({x1, y1});
    v->setEnd({x2, y2});
    v->direction = std::string(direction);
    return v;
}

void LevelVector::setStart(const Vector2& p) {
    m_start = p;
    updateDelta();
}

void LevelVector::setEnd(const Vector2& p) {
    m_end = p;
    updateDelta();
}

// Runs after either end is set, in any order; the offset is first computed when both are known.
void LevelVector::updateDelta() {
    if (m_start && m_end) m_delta = Vector2(m_end->x - m_start->x, m_end->y - m_start->y);
}

// The move leaves the offset unchanged: with x running from 10 to 30 it is 20, and setX(100) makes
// the segment run from 100 to 120.
void LevelVector::setX(double v) {
    if (!m_start || !m_end) return;
    m_start->x = v;
    m_end->x = v + m_delta.x;
}

void LevelVector::setY(double v) {
    if (!m_start || !m_end) return;
    m_start->y = v;
    m_end->y = v + m_delta.y;
}

void LevelVector::drawDebug(platform::Container* layer) {
    if (!layer || !m_start || !m_end) return;
    platform::Graphics& g = layer->graphics();
    g.lineStyle(2, 0x00FF00);
    g.drawCircle(m_start->x, m_start->y, 2);
    g.lineStyle(2, 0xFF0000);
    g.drawCircle(m_end->x, m_end->y, 2);
    g.lineStyle(2, 0xFFFF00);
    g.moveTo(m_start->x, m_start->y);
    g.lineTo(m_end->x, m_end->y);
}

}  // namespace tessik
