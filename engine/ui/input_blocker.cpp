#include "engine/ui/input_blocker.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

bool Blocks(const InputBlocker& b) {
    return b.enabled() && !b.IsDestroyed() && CanvasGroup::AllowsRaycasts(b.gameObject());
}

}  // namespace

BlockerScan::BlockerScan(const Engine& engine) {
    size_t index = 0;
    // Only drawn objects take part: an inactive subtree is neither drawn nor blocks.
    auto walk = [&](auto& self, const GameObject& o) -> void {
        if (o.IsDestroying() || !o.activeSelf()) return;
        size_t mine = index++;
        order_.emplace(&o, mine);
        for (auto* b : o.GetComponents<InputBlocker>()) {
            if (Blocks(*b)) {
                top_ = b;
                topIndex_ = mine;
            }
        }
        for (auto& child : o.children()) self(self, *child);
    };
    for (auto& root : engine.Roots()) walk(walk, *root);
}

InputBlocker* BlockerScan::Over(const GameObject& object) const {
    if (!top_) return nullptr;
    auto it = order_.find(&object);
    if (it == order_.end()) return nullptr;
    // Everything after the object in draw order is either on top of it or inside its own
    // subtree (drawn on top of it too); the blocker's own subtree comes after the blocker.
    return it->second < topIndex_ ? top_ : nullptr;
}

InputBlocker* FindBlockerOver(const GameObject& object) {
    auto* engine = Engine::Current();
    if (!engine) return nullptr;
    return BlockerScan(*engine).Over(object);
}

}  // namespace engine
