#pragma once
// Events of the display tree: pointer, keys, focus, text and stage
// notifications, with the listener identity that makes adding a listener twice
// keep one.

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class Node;

enum class EventType {
    // Pointer; all bubble from the target to the stage.
    MouseDown,
    MouseUp,
    Click,
    MouseMove,
    MouseOver,
    MouseOut,
    // Sent to each node that the pointer enters or leaves, without bubbling.
    RollOver,
    RollOut,
    // Keys and text go to the focused node (or the stage) and bubble.
    KeyDown,
    KeyUp,
    TextInput,
    // Input fields: their text changed by typing.
    Change,
    FocusIn,
    FocusOut,
    // Sent to every node of a subtree as it joins or leaves the stage; no bubbling.
    AddedToStage,
    RemovedFromStage,
};

bool eventBubbles(EventType type);
const char* eventTypeName(EventType type);

struct Event {
    EventType type = EventType::MouseDown;
    std::shared_ptr<Node> target;  // the node the event is about
    Node* currentTarget = nullptr;  // the node whose listeners run now
    double stageX = 0;
    double stageY = 0;
    int keyCode = 0;
    std::string text;  // typed text of TextInput
    bool propagationStopped = false;

    void stopPropagation() { propagationStopped = true; }
    // Pointer position in the coordinates of the node being delivered to.
    double localX() const;
    double localY() const;
};

// Identity of a listener: who registered it and which handler. Comparing
// std::function is impossible, so listeners are named by an owner address and
// the bytes of a member-function pointer (or a tag of the caller's choosing).
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> handler{};

    template <class T, class Fn>
    static ListenerKey of(const T* owner, Fn T::*member) {
        static_assert(sizeof(member) <= sizeof(std::array<unsigned char, 16>));
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.handler.data(), &member, sizeof(member));
        return k;
    }
    static ListenerKey tagged(const void* owner, std::uint64_t tag) {
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.handler.data(), &tag, sizeof(tag));
        k.handler[15] = 0xA5;  // keeps tags apart from member pointers of the same owner
        return k;
    }
    friend auto operator<=>(const ListenerKey&, const ListenerKey&) = default;
    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

using EventHandler = std::function<void(Event&)>;

// Keeps an owner alive while its handler runs, and skips the handler once the
// owner has gone. Owners that are display nodes get this automatically.
using LifeToken = std::weak_ptr<const void>;

}  // namespace platform
