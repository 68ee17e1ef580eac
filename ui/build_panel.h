#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "ui/panel_bottom_navigation_bar.h"
#include "ui/ui_panel.h"

namespace game {

// The common shape of a panel prefab: a hidden object named `name` carrying the panel `P`, its
// scroll view ("scrollRect" with its "content"), the bottom strip ("bottomNavigationBar") and a
// close button ("Close"). Panels add their own content under the returned panel's object.
template <class P>
P* BuildPanel(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* panel = root->AddComponent<P>();
    auto* scrollObject = engine::GameObject::Create("scrollRect", root);
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->content = engine::GameObject::Create("content", scrollObject);
    panel->scrollRect = scroll;
    auto* barObject = PanelBottomNavigationBarPrefab(root);
    barObject->SetName("bottomNavigationBar");
    panel->bottomNavigationBar = barObject->GetComponent<PanelBottomNavigationBar>();
    engine::Ref<P> self(panel);
    engine::GameObject::Create("Close", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->Close();
    });
    return panel;
}

}  // namespace game
