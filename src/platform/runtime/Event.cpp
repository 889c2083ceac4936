/*
 * Tells whether an event type bubbles, gives its name as text, and works out the event's position
 * in the space of its current target. The position is held in stage coordinates and converted on
 * each call, so the local values follow currentTarget as it changes.
 */
#include "platform/runtime/Event.hpp"

#include "platform/display/Node.hpp"

namespace platform {

bool eventBubbles(EventType type) {
    switch (type) {
        case EventType::RollOver:
        case EventType::RollOut:
        case EventType::AddedToStage:
        case EventType::RemovedFromStage:
            return false;
        // A type added to the enum bubbles unless it is listed above.
        default:
            return true;
    }
}

const char* eventTypeName(EventType type) {
    switch (type) {
        case EventType::MouseDown:
            return "mouseDown";
        case EventType::MouseUp:
            return "mouseUp";
        case EventType::Click:
            return "click";
        case EventType::MouseMove:
            return "mouseMove";
        case EventType::MouseOver:
            return "mouseOver";
        case EventType::MouseOut:
            return "mouseOut";
        case EventType::RollOver:
            return "rollOver";
        case EventType::RollOut:
            return "rollOut";
        case EventType::KeyDown:
            return "keyDown";
        case EventType::KeyUp:
            return "keyUp";
        case EventType::TextInput:
            return "textInput";
        case EventType::Change:
            return "change";
        case EventType::FocusIn:
            return "focusIn";
        case EventType::FocusOut:
            return "focusOut";
        case EventType::AddedToStage:
            return "addedToStage";
        case EventType::RemovedFromStage:
            return "removedFromStage";
    }
    // Reached only by a value not listed above; without a default case the compiler can warn about
    // an unnamed type.
    return "?";
}

// Both stage coordinates go in because under a rotated node local x depends on stageY too. With no
// current target the stage value is returned unchanged.
double Event::localX() const {
    return currentTarget ? currentTarget->globalToLocal({stageX, stageY}).x : stageX;
}

double Event::localY() const {
    return currentTarget ? currentTarget->globalToLocal({stageX, stageY}).y : stageY;
}

}  // namespace platform
