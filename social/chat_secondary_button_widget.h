#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// The chat button: opens the chat popup and shows a dot for lines that arrived while it was closed.
class ChatSecondaryButtonWidget : public engine::Component {
public:
    engine::Ref<engine::GameObject> newMessageDot;

    void ShowNewMessageDot();
    void OpenChat();

protected:
    void OnStart() override;
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();
    int listener_ = 0;
};

engine::GameObject* ChatSecondaryButtonWidgetPrefab(engine::GameObject* parent);

}  // namespace game
