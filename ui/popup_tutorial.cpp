/*
 * Builds a tutorial popup that has a translated title and a button leading to the community.
 */
#include "ui/popup_tutorial.h"

#include "ui/shell_context.h"
#include "ui/translate_component.h"

namespace game {

// Looks the context up at each press, so the one current at that moment handles it.
void PopupTutorial::OpenDiscord() { ShellContext::Current().OpenDiscord(); }

engine::GameObject* PopupTutorialPrefab(engine::GameObject* parent, const std::string& name, const std::string& title) {
    // The name and title are the only differences between popups built here.
    auto* popup = BuildPopup<PopupTutorial>(parent, name);
    auto* root = popup->gameObject();
    AddTranslatedText(engine::GameObject::Create("title", root), title);
    engine::Ref<PopupTutorial> self(popup);
    auto* discord = engine::GameObject::Create("OpenDiscord", root);
    AddTranslatedText(engine::GameObject::Create("label", discord), "Join our community");
    discord->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OpenDiscord();
    });
    return root;
}

}  // namespace game
