#pragma once
#include <cstddef>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {

class Engine;

// Marks an object that takes every touch aimed at what is drawn beneath it: the global
// loader, full-screen panes, a popup's dim background. The engine draws nothing, so this
// marker is how the frontend and the test driver know that a button cannot be reached.
//
// Draw order is tree order (scene roots first, then the roots kept across scene loads, which
// overlay whatever scene loads after them), each object before its children,
// children in sibling order; what comes later is drawn on top. An active, enabled blocker
// therefore blocks every object that comes before it in that order and is not inside the
// blocker's own subtree (a pane's own buttons stay usable). A popup whose content follows its
// dim background under one parent is usable above it. An inactive blocker blocks nothing, nor
// does one whose canvas groups let touches through (blocksRaycasts off).
//
// The dim background a PopupBase puts behind its popup blocks as if it carried the marker, so
// popups block wherever they are opened, with or without a frontend present.
class InputBlocker : public Component {};

// The blockers of the current scene graph, taken in one pass so many objects can be
// checked against the same frame.
class BlockerScan {
public:
    explicit BlockerScan(const Engine& engine);

    // The topmost blocking object drawn over `object`, or null when nothing blocks it (also
    // for an object that is not active in the hierarchy: it is not drawn at all).
    const GameObject* Over(const GameObject& object) const;
    // The blocking object drawn on top of all others, or null.
    const GameObject* Topmost() const { return top_; }

private:
    std::unordered_map<const GameObject*, size_t> order_;
    const GameObject* top_ = nullptr;
    size_t topIndex_ = 0;
};

// One-off check; scan once with BlockerScan when checking many objects.
const GameObject* FindBlockerOver(const GameObject& object);

}  // namespace engine
