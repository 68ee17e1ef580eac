#include "engine/ui/input_blocker.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/popup_base.h"

namespace engine {
namespace {

bool Marked(const GameObject& o) {
    for (auto* b : o.GetComponents<InputBlocker>())
        if (b->enabled()) return true;
    return false;
}

}  // namespace

BlockerScan::BlockerScan(const Engine& engine) {
    // Popups in inactive subtrees are visited too: their dim may still be shown.
    std::vector<const GameObject*> dims;
    size_t index = 0;
    auto consider = [&](const GameObject& o, size_t at) {
        if (!top_ || at > topIndex_) {
            top_ = &o;
            topIndex_ = at;
        }
    };
    auto walk = [&](auto& self, const GameObject& o, bool drawn) -> void {
        if (o.IsDestroying()) return;
        for (auto* p : o.GetComponents<PopupBase>())
            if (auto* dim = p->DimBackground()) dims.push_back(dim);
        drawn = drawn && o.activeSelf();
        if (drawn) {
            size_t mine = index++;
            order_.emplace(&o, mine);
            if (Marked(o) && CanvasGroup::AllowsRaycasts(&o)) consider(o, mine);
        }
        for (auto& child : o.children()) self(self, *child, drawn);
    };
    // Objects kept across scene loads (the start-up controller's overlays) are drawn over the
    // scene that loads after them, so they come last in draw order.
    for (auto& root : engine.Roots())
        if (!root->IsKeptAcrossLoads()) walk(walk, *root, true);
    for (auto& root : engine.Roots())
        if (root->IsKeptAcrossLoads()) walk(walk, *root, true);
    for (const GameObject* dim : dims) {
        auto it = order_.find(dim);
        if (it != order_.end() && CanvasGroup::AllowsRaycasts(dim)) consider(*dim, it->second);
    }
}

const GameObject* BlockerScan::Over(const GameObject& object) const {
    if (!top_) return nullptr;
    auto it = order_.find(&object);
    if (it == order_.end()) return nullptr;
    // Everything after the object in draw order is either on top of it or inside its own
    // subtree (drawn on top of it too); the blocker's own subtree comes after the blocker.
    return it->second < topIndex_ ? top_ : nullptr;
}

const GameObject* FindBlockerOver(const GameObject& object) {
    auto* engine = Engine::Current();
    if (!engine) return nullptr;
    return BlockerScan(*engine).Over(object);
}

}  // namespace engine
