#include "battle/spell_item_button.h"

#include "battle/spell_item_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

engine::GameObject* SpellItemButtonPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = SpellItemWidgetPrefab(parent, name);
    auto* label = engine::GameObject::Create("spellNameText", root);
    label->AddComponent<engine::Text>();
    // First in the icon's subtree, so that it is the text a frontend reads as the button's label.
    label->SetSiblingIndex(0);
    engine::Ref<SpellItemWidget> self(root->GetComponent<SpellItemWidget>());
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OnTap();
    });
    return root;
}

void SetSpellItemLabel(SpellItemWidget& widget, std::string text) {
    if (auto* label = widget.gameObject()->GetComponentInChildren<engine::Text>(true)) label->SetText(std::move(text));
}

}  // namespace game
