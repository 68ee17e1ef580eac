#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/popup_base.h"

namespace game {

// Base of the game's popups: the UI kit's popup wrapped in the game's own opening (activate,
// then the kit's open with its dim background) and closing (close sound, deactivate, then the
// kit's close without destroying). The dim background takes the touches it covers.
class GamePopup : public engine::PopupBase {
public:
    virtual void OverrideOpen();
    virtual void OverrideClose();

protected:
    void OpenPopup();
    void ClosePopup();
};

// The common shape of a popup prefab: a hidden object named `name` carrying the popup `P` and
// a close button ("OverrideClose").
template <class P>
P* BuildPopup(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* popup = root->AddComponent<P>();
    engine::Ref<P> self(popup);
    engine::GameObject::Create("OverrideClose", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OverrideClose();
    });
    return popup;
}

}  // namespace game
