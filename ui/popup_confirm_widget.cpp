/*
 * Runs one popup as either a yes/no question or an amount picker. Each SetInfo resets the badge,
 * shows or hides the slider, stores the callback and opens the popup; HandleConfirm later hands
 * the slider's amount to that callback. Slider moves go through OnSliderChange, which refreshes
 * the number and, while the badge is on, the price.
 */
#include "ui/popup_confirm_widget.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/button.h"
#include "model/helper.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"

namespace game {

namespace {
// Drops any fraction, and gives 0 when there is no slider.
int SliderAmount(const engine::Slider* s) { return s ? static_cast<int>(s->value()) : 0; }
}  // namespace

void PopupConfirmWidget::TurnGoldBadgeOff() {
    isGoldBadgeEnabled = false;
    if (auto* badge = goldBadge.get()) badge->SetActive(false);
}

void PopupConfirmWidget::SetInfo(const std::string& text, std::function<void(int)> onConfirm) {
    // Wrapping the result in TranslatedText picks the other overload, which shows the text as it
    // is, so nothing is translated twice.
    SetInfo(TranslatedText{TranslationManager::Translate(text)}, std::move(onConfirm));
}

void PopupConfirmWidget::SetInfo(TranslatedText text, std::function<void(int)> onConfirm) {
    TurnGoldBadgeOff();
    // Only hidden: the slider keeps its last value, and HandleConfirm still passes it. The int a
    // callback receives in this mode therefore means nothing.
    if (auto* wrapper = amountSliderWrapper.get()) wrapper->SetActive(false);
    if (auto* t = confirmText.get()) t->SetText(std::move(text.text));
    onConfirmCallback = std::move(onConfirm);
    OverrideOpen();
}

void PopupConfirmWidget::SetInfo(int minValue, int maxValue, std::function<void(int)> onConfirm,
                                 const std::string& optionalText) {
    // The badge goes off with each new dialog, so EnableGoldBadge has to come after SetInfo;
    // called before, it would be undone here.
    TurnGoldBadgeOff();
    if (auto* wrapper = amountSliderWrapper.get()) wrapper->SetActive(true);
    if (auto* t = confirmText.get()) t->SetText(!optionalText.empty() ? optionalText : "Select amount:");
    if (auto* s = slider.get()) {
        // The range goes in before the value, so that minValue is set under the new limits and not
        // those of the previous dialog.
        s->SetMinValue(static_cast<float>(minValue));
        s->SetMaxValue(static_cast<float>(maxValue));
        s->SetValue(static_cast<float>(minValue));
    }
    onConfirmCallback = std::move(onConfirm);
    OverrideOpen();
}

void PopupConfirmWidget::EnableGoldBadge(int eachValue) {
    if (auto* badge = goldBadge.get()) badge->SetActive(true);
    isGoldBadgeEnabled = true;
    goldBadgeEachValue = eachValue;
    // Fills in the price for the starting amount; otherwise the badge would show old text until
    // the slider moves.
    UpdateGoldBadge();
}

void PopupConfirmWidget::UpdateGoldBadge() {
    // Widened before multiplying, because the product can exceed an int: 50,000 pieces at 100,000
    // gold make 5,000,000,000.
    const auto price = static_cast<int64_t>(SliderAmount(slider.get())) * goldBadgeEachValue;
    if (auto* t = goldText.get()) t->SetText(Helper::NumberWithComma(std::to_string(price)) + "g");
}

void PopupConfirmWidget::OnSliderChange() {
    if (auto* t = sliderText.get()) t->SetText(std::to_string(SliderAmount(slider.get())));
    if (isGoldBadgeEnabled) UpdateGoldBadge();
}

void PopupConfirmWidget::HandleConfirm() {
    if (onConfirmCallback) {
        // A copy: the callback may open the dialog again and replace it.
        auto callback = onConfirmCallback;
        callback(SliderAmount(slider.get()));
    }
    OverrideClose();
}

engine::GameObject* PopupConfirmWidgetPrefab(engine::GameObject* parent) {
    auto* popup = BuildPopup<PopupConfirmWidget>(parent, "PopupConfirmWidget");
    auto* root = popup->gameObject();
    popup->confirmText = engine::GameObject::Create("confirmText", root)->AddComponent<engine::Text>();
    auto* wrapper = engine::GameObject::Create("amountSliderWrapper", root, false);
    popup->amountSliderWrapper = wrapper;
    auto* s = engine::GameObject::Create("slider", wrapper)->AddComponent<engine::Slider>();
    // With whole steps only, the cut to int in SliderAmount loses nothing.
    s->SetWholeNumbers(true);
    popup->slider = s;
    popup->sliderText = engine::GameObject::Create("sliderText", wrapper)->AddComponent<engine::Text>("0");
    auto* badge = engine::GameObject::Create("goldBadge", root, false);
    popup->goldBadge = badge;
    popup->goldText = engine::GameObject::Create("goldText", badge)->AddComponent<engine::Text>();
    engine::Ref<PopupConfirmWidget> self(popup);
    s->onValueChanged.AddListener([self](float) {
        if (auto* p = self.get()) p->OnSliderChange();
    });
    auto* confirm = engine::GameObject::Create("HandleConfirm", root);
    AddTranslatedText(engine::GameObject::Create("label", confirm), "Confirm");
    confirm->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleConfirm();
    });
    // The cancel button comes from BuildPopup; it only needs its label.
    AddTranslatedText(engine::GameObject::Create("label", root->Find("OverrideClose")), "Cancel");
    return root;
}

}  // namespace game
