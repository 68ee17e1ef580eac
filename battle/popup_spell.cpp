/*
 * Shows one spell's details and carries out what the popup was opened for. SetInfo stores the
 * spell and the purpose, fills the labels, picks the buttons and opens the popup; the button
 * handlers later work from that stored state. Changes go to the player character, after which the
 * battle bar or the spell book is filled again so that it matches. Panels are reached through
 * UiController, and one that is absent is skipped.
 */
#include "battle/popup_spell.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "battle/battle_bar_widget.h"
#include "battle/popup_add_to_battle_bar.h"
#include "battle/skill_tree_panel.h"
#include "battle/spell_grid_preview_widget.h"
#include "economy/inventory_panel.h"
#include "engine/core/game_object.h"
#include "model/helper.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {

std::string T(std::string_view text) { return TranslationManager::Translate(text); }

void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* t = label.get()) t->SetText(std::move(text));
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject()->SetActive(shown);
}

InventoryPanel* Inventory() {
    auto* registry = UiController::Instance();
    return registry != nullptr ? registry->inventoryPanel.get() : nullptr;
}

void RefillBattleBar() {
    if (auto* bar = UiController::currentBattleBarWidget.get()) bar->SetInfo();
}

// Looks the spell up by name in the character's list; without a character no spell counts as
// known.
bool Knows(const PlayerCharacter* character, const std::string& spellName) {
    return character != nullptr &&
           std::find(character->spells.begin(), character->spells.end(), spellName) != character->spells.end();
}

}  // namespace

void PopupSpell::SetInfo(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type) {
    if (gameSpell == nullptr) return;
    currentGameSpell = std::move(gameSpell);
    currentPopupSpellType = type;
    // Read through the member, because the parameter is empty after the move.
    const GameSpell& spell = *currentGameSpell;
    if (auto* picture = image.get()) picture->SetSprite(spell.GetSpellSprite());
    Write(nameText, spell.name);
    Write(descText, T(spell.description));
    Write(typeText, spell.group);
    Write(typeDescText, ParseTypeToTypeDesc(spell.type));
    Write(fromLvlText, std::to_string(spell.lvl));
    Write(elementText, spell.element.empty() ? "---" : spell.element);
    // Written the shortest way that reads back as the same number: "1.2-2".
    Write(powerText, fmt::format("{0}-{1}", spell.minMultiplier, spell.maxMultiplier));
    Write(learnCostText, Helper::NumberWithComma(std::to_string(spell.cost)) + "g");
    Write(manaCostText, std::to_string(spell.mana));
    if (auto* preview = spellGridPreviewWidget.get()) preview->SetInfo(spell.range);
    // The pattern is shown just for the two types that strike an area or a tile. The strings must
    // match those in ParseTypeToTypeDesc; SELF and unknown types hide the wrapper.
    if (auto* wrapper = spellGridPreviewWidgetWrapper.get())
        wrapper->SetActive(spell.type == "INSTANT" || spell.type == "TARGET");
    const bool known = Knows(PlayerCharacter::Instance(), spell.name);
    // The purpose decides the buttons: PreviewOnly shows none, the two battle-bar purposes show
    // one each, and Spellbook shows either learning or the way to the battle bar. A known spell
    // opened from the spell book thus shows only openBattleSkillsButton.
    Show(selectButton, type == PopupSpellType::AddToBattleBar);
    Show(removeFromBattleBarButton, type == PopupSpellType::RemoveFromBattleBar);
    Show(buyButton, type == PopupSpellType::Spellbook && !known);
    Show(openBattleSkillsButton, type == PopupSpellType::Spellbook && known);
    OverrideOpen();
}

std::string PopupSpell::ParseTypeToTypeDesc(const std::string& type) {
    if (type == "INSTANT") return T("Instant spell. Upon use, an attacking area will be created on the battlefield.");
    if (type == "TARGET")
        return T("Target. When used, the spell will be fired at an enemy or a target tile on the battlefield.");
    if (type == "SELF") return T("After user, spell will be cast automatically on your character.");
    return type;
}

void PopupSpell::OverrideOpen() { OpenPopup(); }

void PopupSpell::OverrideClose() { ClosePopup(); }

// Serves both the select and the remove button; the stored purpose, not the button pressed,
// decides which way the spell goes. Other purposes do nothing.
void PopupSpell::HandleSelect() {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr || currentGameSpell == nullptr) return;
    auto* inventory = Inventory();
    const int slot = inventory != nullptr ? inventory->tappedBattleBarIndex : 0;
    switch (currentPopupSpellType) {
        case PopupSpellType::RemoveFromBattleBar:
            character->RemoveFromBattleBar(slot);
            RefillBattleBar();
            OverrideClose();
            break;
        case PopupSpellType::AddToBattleBar:
            character->AddToBattleBar(slot, 0, currentGameSpell->name);
            RefillBattleBar();
            // The picker is closed along with this popup, since the choice it was opened for has
            // been made.
            if (auto* picker = inventory != nullptr ? inventory->popupAddToBattleBar.get() : nullptr)
                picker->OverrideClose();
            OverrideClose();
            break;
        default: break;
    }
}

void PopupSpell::HandleLearn() {
    auto* character = PlayerCharacter::Instance();
    // Copied here and captured by the callback together with the purpose, so the spell learned is
    // the one the player was asked about, even if the popup shows another by then.
    auto spell = currentGameSpell;
    if (character == nullptr || spell == nullptr) return;
    if (character->GetCurrentLevel() < spell->lvl) {
        player_feedback::Toast("Your level is too low.", NotificationType::Warning);
        return;
    }
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    const PopupSpellType type = currentPopupSpellType;
    engine::Ref<PopupSpell> self(this);
    hub->Confirm("Are you sure to learn new spell?", [self, spell, type] {
        auto* learner = PlayerCharacter::Instance();
        if (learner == nullptr) return;
        PlayerInventory& bag = learner->playerInventory;
        // Gold is checked when the player confirms, as it may have changed while the question was
        // open. With too little, nothing is taken, learned or saved.
        if (!bag.HasGold(spell->cost)) return;
        bag.RemoveGold(spell->cost);
        learner->LearnSpell(spell->name);
        auto* registry = UiController::Instance();
        // Filled again after LearnSpell, so the spell book reads the character's updated state.
        if (auto* book = registry != nullptr ? registry->skillTreePanel.get() : nullptr) book->SetInfo();
        if (auto* popup = self.get()) {
            // SetInfo ends by opening the popup, so it is closed first. Running it again looks the
            // spell up once more and chooses the buttons anew. If the popup is gone, the learning
            // still stands and only this step is skipped.
            popup->OverrideClose();
            popup->SetInfo(spell, type);
        }
        bag.SaveInventoryData();
    });
}

void PopupSpell::HandleOpenBattleBar() {
    auto* registry = UiController::Instance();
    if (auto* book = registry != nullptr ? registry->skillTreePanel.get() : nullptr) book->Close();
    if (auto* inventory = Inventory()) inventory->OpenThenShowBattleTab();
    OverrideClose();
}

PopupSpell* PopupSpellPrefab(engine::GameObject* parent, const std::string& name) {
    using engine::GameObject;
    auto* popup = BuildPopup<PopupSpell>(parent, name);
    auto* root = popup->gameObject();
    popup->image = GameObject::Create("image", root)->AddComponent<engine::Image>();
    for (auto [field, fieldName] : std::initializer_list<std::pair<engine::Ref<engine::Text>*, const char*>>{
             {&popup->nameText, "nameText"},
             {&popup->descText, "descText"},
             {&popup->typeText, "typeText"},
             {&popup->typeDescText, "typeDescText"},
             {&popup->fromLvlText, "fromLvlText"},
             {&popup->elementText, "elementText"},
             {&popup->powerText, "powerText"},
             {&popup->learnCostText, "learnCostText"},
             {&popup->manaCostText, "manaCostText"}})
        *field = GameObject::Create(fieldName, root)->AddComponent<engine::Text>();
    // Hidden until SetInfo finds a spell type with a pattern to show.
    auto* wrapper = GameObject::Create("spellGridPreviewWidgetWrapper", root, false);
    popup->spellGridPreviewWidgetWrapper = wrapper;
    popup->spellGridPreviewWidget =
        SpellGridPreviewWidgetPrefab(wrapper, "spellGridPreviewWidget")->GetComponent<SpellGridPreviewWidget>();
    // Ties a button's field, object name and handler together, so a further button takes one more
    // row in the table below.
    struct ButtonEntry {
        engine::Ref<engine::Button>* field;
        const char* name;
        void (PopupSpell::*action)();
    };
    const ButtonEntry buttons[] = {
        {&popup->selectButton, "selectButton", &PopupSpell::HandleSelect},
        {&popup->buyButton, "buyButton", &PopupSpell::HandleLearn},
        {&popup->removeFromBattleBarButton, "removeFromBattleBarButton", &PopupSpell::HandleSelect},
        {&popup->openBattleSkillsButton, "openBattleSkillsButton", &PopupSpell::HandleOpenBattleBar},
    };
    engine::Ref<PopupSpell> self(popup);
    for (const ButtonEntry& entry : buttons) {
        auto* button = GameObject::Create(entry.name, root, false)->AddComponent<engine::Button>();
        // Copied out of the entry because the listener outlives the local table.
        auto action = entry.action;
        button->onClick.AddListener([self, action] {
            if (auto* p = self.get()) (p->*action)();
        });
        *entry.field = button;
    }
    return popup;
}

}  // namespace game
