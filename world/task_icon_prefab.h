#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// The shape every top-bar task icon shares: an object `name` that is its own button (a tap goes
// to the icon's OnTap), holding a hidden "iconWrapper" with "progressText" and "completeIcon".
template <class Icon>
Icon* TaskIconPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* icon = root->template AddComponent<Icon>();
    engine::Ref<Icon> self(icon);
    root->template AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* i = self.get()) i->OnTap();
    });
    auto* wrapper = engine::GameObject::Create("iconWrapper", root, false);
    icon->iconWrapper = wrapper;
    icon->progressText = engine::GameObject::Create("progressText", wrapper)->template AddComponent<engine::Text>();
    icon->completeIcon = engine::GameObject::Create("completeIcon", wrapper, false);
    return icon;
}

}  // namespace game
