#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/game_popup.h"
#include "ui/translated_text.h"

namespace game {

// The confirm dialog and the amount picker: one popup in two modes. A new SetInfo while it is
// open replaces the text, the mode and the callback; only the last callback runs.
class PopupConfirmWidget : public GamePopup {
public:
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::GameObject> amountSliderWrapper;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::GameObject> goldBadge;
    engine::Ref<engine::Text> goldText;
    std::function<void(int)> onConfirmCallback;
    bool isGoldBadgeEnabled = false;
    int goldBadgeEachValue = 0;

    // Confirm mode: the question, translated here.
    void SetInfo(const std::string& text, std::function<void(int)> onConfirm);
    // Confirm mode with a question its caller composed from translated pieces.
    void SetInfo(TranslatedText text, std::function<void(int)> onConfirm);
    // Amount mode: the slider from minValue to maxValue, starting at minValue. The prompt is
    // the caller's (already translated), "Select amount:" when empty.
    void SetInfo(int minValue, int maxValue, std::function<void(int)> onConfirm, const std::string& optionalText);
    void EnableGoldBadge(int eachValue);
    void UpdateGoldBadge();
    // The slider's value-changed event.
    void OnSliderChange();
    // The confirm button: the callback runs first, then the dialog closes, so a dialog the
    // callback opens again is closed by this same confirmation.
    void HandleConfirm();

private:
    void TurnGoldBadgeOff();
};

// "confirmText", the amount slider ("amountSliderWrapper" with "slider" and "sliderText"), the
// price badge ("goldBadge" with "goldText"), and the buttons "HandleConfirm" and
// "OverrideClose" (cancel).
engine::GameObject* PopupConfirmWidgetPrefab(engine::GameObject* parent);

}  // namespace game
