/*
 * Builds the pieces that the account and character screens share: translated buttons, text inputs,
 * and the canvas that holds a whole scene. Each button or input becomes an object of its own under
 * the parent it is given.
 */
#include "app/account_screen_parts.h"

#include "app/connection_check_pane.h"
#include "engine/ui/button.h"
#include "ui/notifications_controller.h"
#include "app/popup_controller_prefab.h"
#include "ui/popup_controller.h"
#include "ui/translate_component.h"

namespace game {

engine::GameObject* MakeScreenButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                     std::function<void()> onClick) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    AddTranslatedText(object, label);
    return object;
}

// Returns the component, not its object as MakeScreenButton does, because the screens read and set
// the input's text.
engine::InputField* MakeScreenInput(engine::GameObject* parent, const std::string& name,
                                    const std::string& placeholder, engine::InputField::ContentType type) {
    auto* input = engine::GameObject::Create(name, parent)->AddComponent<engine::InputField>();
    input->SetContentType(type);
    input->SetPlaceholder(placeholder);
    return input;
}

engine::GameObject* BuildScreenScene(const std::function<void(engine::GameObject* canvas)>& buildScreen) {
    auto* canvas = engine::GameObject::Create("Canvas");
    // Runs before this function returns, so the callback may capture its caller's locals by
    // reference.
    buildScreen(canvas);
    // After the screen: the loader, the panes and the popups' dim backgrounds cover it.
    NotificationsWithConnectionCheckPrefab(canvas);
    PopupControllerPrefab(canvas);
    return canvas;
}

}  // namespace game
