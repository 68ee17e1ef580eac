/*
 * Collects a tile's settings through chained setters and writes them to the tile's elements in one
 * pass. The setters only store values, so the elements keep their old look until Build runs, and
 * Build also applies whatever an earlier use left behind. The prefab creates the elements that
 * Build writes to, with the wrappers, the completed pane and both buttons inactive until Build
 * shows them. Button listeners reach the tile through a Ref and look up its current callback when
 * clicked.
 */
#include "ui/info_title_widget.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "ui/ui_inventory_item.h"
#include "ui/locked_by_level_widget.h"
#include "ui/translation_manager.h"

namespace game {

namespace {
// Characters, not bytes, of UTF-8 text.
size_t CharacterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
        // points: "é" is 0xC3 0xA9, only 0xC3 passes, and the result is 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Toggles the game object that carries the component, not the component itself; an empty reference
// is skipped.
template <class C>
void Show(const engine::Ref<C>& element, bool shown) {
    if (auto* e = element.get()) e->gameObject()->SetActive(shown);
}
}  // namespace

InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetFromLevel(int lvl) {
    fromLevel = lvl;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetTitle(const std::string& text) {
    title = text;
    return *this;
}
// The translation is stored, not the text passed in, so later builds repeat the same wording
// without another lookup.
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetSubTitle(const std::string& text) {
    subtitle = TranslationManager::Translate(text);
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetBackground(const std::string& sprite) {
    background = sprite;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetIcon1(const std::string& sprite) {
    icon1 = sprite;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetIcon2(const std::string& sprite) {
    icon2 = sprite;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetTextInfo(const std::string& text) {
    textLabel = text;
    return *this;
}
// Build hides the bar when `max` is 0 or less, so SetProgressBar(0, 0) is a way to drop the bar of
// a reused tile.
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetProgressBar(int current, int max) {
    sliderProgress = std::make_pair(current, max);
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetOpacity(float value) {
    opacity = value;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetIsCompleted(bool value) {
    isCompleted = value;
    return *this;
}
// An empty callback still shows the button, but the listener Build attaches tests onOpen before
// calling it, so such a click runs nothing.
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::ShowOpenButton(std::function<void()> cb) {
    onOpen = std::move(cb);
    isOpenButton = true;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::ShowClaimButton(std::function<void()> cb) {
    onClaim = std::move(cb);
    isClaimButton = true;
    return *this;
}
// Clearing the callback takes effect at once, even for a listener attached by an earlier Build;
// the button itself disappears at the next Build.
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::HideOpenButton() {
    onOpen = nullptr;
    isOpenButton = false;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::HideClaimButton() {
    onClaim = nullptr;
    isClaimButton = false;
    return *this;
}
InfoTitleWidgetBuilder& InfoTitleWidgetBuilder::SetItemsWrapper(std::vector<std::shared_ptr<PlayerItem>> items) {
    itemsWrapperList = std::move(items);
    return *this;
}

// Can run again on the same tile: settings are rewritten and button listeners are replaced, not
// added up. Elements whose reference is empty are skipped.
void InfoTitleWidget::Build() {
    if (auto* t = titleGo.get()) t->SetText(title);
    if (auto* t = subtitleGo.get()) t->SetText(subtitle);
    if (auto* i = backgroundGo.get()) i->SetSprite(background);
    if (auto* i = icon1Go.get()) i->SetSprite(icon1);
    if (auto* i = icon2Go.get()) i->SetSprite(icon2);
    if (auto* g = canvasGroup.get()) g->SetAlpha(opacity);
    Show(completedPane.get(), isCompleted);
    Show(openButton, isOpenButton);
    Show(claimButton, isClaimButton);

    const bool hasItems = !itemsWrapperList.empty();
    Show(itemsWrapper.get(), hasItems);
    if (hasItems) {
        // Hiding every slot first keeps a reused tile from showing old items: after a list of
        // four, a list of two leaves only slots 0 and 1 visible.
        for (auto& slot : uiInventoryItems) Show(slot, false);
        // The shorter of the two lists ends the loop, so with 4 slots and 6 items the last two
        // items are not shown.
        for (size_t i = 0; i < itemsWrapperList.size() && i < uiInventoryItems.size(); ++i) {
            if (auto* slot = uiInventoryItems[i].get()) {
                slot->SetInfo(itemsWrapperList[i], UiInventoryButtonType::PreviewOnly);
                slot->gameObject()->SetActive(true);
            }
        }
    }

    // The listeners capture this Ref instead of `this`, so a click after the tile is gone finds
    // null. They read the callback at click time, so one replaced after Build is used without
    // building again.
    engine::Ref<InfoTitleWidget> self(this);
    if (onOpen) {
        if (auto* b = openButton.get()) {
            // Without this, a tile built three times would run its callback three times per click.
            // It also removes listeners that other code added to the button.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([self] {
                if (auto* tile = self.get(); tile && tile->onOpen) tile->onOpen();
            });
        }
    }
    if (onClaim) {
        if (auto* b = claimButton.get()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([self] {
                if (auto* tile = self.get(); tile && tile->onClaim) tile->onClaim();
            });
        }
    }

    if (auto* t = textInfo.get()) {
        t->SetText(textLabel);
        // Text of fewer than two characters counts as none. Counting characters matters here: "é"
        // takes two bytes but is still hidden.
        t->gameObject()->SetActive(CharacterCount(textLabel) >= 2);
    }
    Show(subtitleGo, CharacterCount(subtitle) >= 2);

    // Requiring a positive maximum also keeps the division below from dividing by zero.
    if (sliderProgress && sliderProgress->second > 0) {
        const auto [current, max] = *sliderProgress;
        Show(progressBarWrapper.get(), true);
        // Widened before multiplying, because an int product would overflow once `current` passes
        // about 21.4 million. The division truncates and only the upper end is capped: 2 of 3
        // gives 66%, while 7 of 5 gives 140, cut to 100%.
        const auto percent = std::min<int64_t>(static_cast<int64_t>(current) * 100 / max, 100);
        if (auto* t = progressBarText.get()) t->SetText(fmt::format("{0}%", percent));
        if (auto* s = progressBar.get()) {
            // The slider works in raw counts from 0 to `max`, not in percent, and receives
            // `current` without the cap used for the text.
            s->SetMinValue(0);
            s->SetMaxValue(static_cast<float>(max));
            s->SetValue(static_cast<float>(current));
        }
    } else {
        Show(progressBarWrapper.get(), false);
    }

    // With the default fromLevel of 0, the lock stays hidden for every character level of 0 or
    // more.
    if (auto* lock = lockedByLevelWidget.get()) lock->Initialize(fromLevel);
}

// `itemSlots` fixes how many items Build can ever show on this tile; with 0 the items wrapper
// stays empty.
engine::GameObject* InfoTitleWidgetPrefab(engine::GameObject* parent, int itemSlots) {
    auto* root = engine::GameObject::Create("InfoTitleWidget", parent);
    auto* tile = root->AddComponent<InfoTitleWidget>();
    tile->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    tile->backgroundGo = engine::GameObject::Create("backgroundGo", root)->AddComponent<engine::Image>();
    tile->icon1Go = engine::GameObject::Create("icon1Go", root)->AddComponent<engine::Image>();
    tile->icon2Go = engine::GameObject::Create("icon2Go", root)->AddComponent<engine::Image>();
    tile->titleGo = engine::GameObject::Create("titleGo", root)->AddComponent<engine::Text>();
    tile->subtitleGo = engine::GameObject::Create("subtitleGo", root)->AddComponent<engine::Text>();
    tile->textInfo = engine::GameObject::Create("textInfo", root)->AddComponent<engine::Text>();
    auto* wrapper = engine::GameObject::Create("progressBarWrapper", root, false);
    tile->progressBarWrapper = wrapper;
    tile->progressBar = engine::GameObject::Create("progressBar", wrapper)->AddComponent<engine::Slider>();
    tile->progressBarText = engine::GameObject::Create("progressBarText", wrapper)->AddComponent<engine::Text>();
    auto* items = engine::GameObject::Create("itemsWrapper", root, false);
    tile->itemsWrapper = items;
    for (int i = 0; i < itemSlots; ++i) {
        // Whole slots: the daily tasks write their chances under the items.
        auto* slot = UiInventoryItemPrefab(items, "uiInventoryItems" + std::to_string(i));
        slot->SetActive(false);
        // The order of this vector is the order in which Build fills the slots.
        tile->uiInventoryItems.emplace_back(slot->GetComponent<UiInventoryItem>());
    }
    tile->completedPane = engine::GameObject::Create("completedPane", root, false);
    tile->openButton = engine::GameObject::Create("openButton", root, false)->AddComponent<engine::Button>();
    tile->claimButton = engine::GameObject::Create("claimButton", root, false)->AddComponent<engine::Button>();
    auto* lock = LockedByLevelWidgetPrefab(root);
    lock->SetName("lockedByLevelWidget");
    tile->lockedByLevelWidget = lock->GetComponent<LockedByLevelWidget>();
    return root;
}

}  // namespace game
