/*
 * Shows an encounter's cost and monsters, then leads into the battle. Opening stores the encounter
 * and a callback. The fight button checks that the character can start a battle, runs the
 * callback, takes the soul points, closes the popup and hands the encounter to the manager, and a
 * failed check or payment ends that chain.
 */
#include "world/popup_encounter.h"

#include "battle/encounter_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "world/encounter_widget.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// The number of rows the prefab builds, and so the most monsters the popup can list.
constexpr int kRows = 6;
}  // namespace

void PopupEncounter::OverrideOpen(std::shared_ptr<Encounter> encounter, std::function<void()> onBeforeBattleStart) {
    currentEncounter = std::move(encounter);
    SetInfo(std::move(onBeforeBattleStart));
    OpenPopup();
}

void PopupEncounter::OverrideClose() { ClosePopup(); }

void PopupEncounter::SetInfo(std::function<void()> onBeforeBattleStart) {
    onBeforeBattleStartCb = std::move(onBeforeBattleStart);
    if (auto* text = soulPointsCost.get())
        text->SetText(std::to_string(currentEncounter ? currentEncounter->soulPointsCost : 0));
    // All rows are hidden first; otherwise a three-monster encounter opened after a five-monster
    // one would still show two old rows.
    for (auto& ref : encounterWidgets) {
        if (auto* row = ref.get()) row->gameObject()->SetActive(false);
    }
    if (!currentEncounter) return;
    // With 8 monsters and 6 rows the first 6 are listed, while the encounter keeps all 8 for the
    // battle.
    const size_t shown = std::min(encounterWidgets.size(), currentEncounter->monsters.size());
    for (size_t i = 0; i < shown; ++i) {
        auto* row = encounterWidgets[i].get();
        if (!row) continue;
        row->SetInfo(currentEncounter->monsters[i]);
        row->gameObject()->SetActive(true);
    }
}

void PopupEncounter::StartEncounter() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character || !character->CanStartBattle()) return;
    if (onBeforeBattleStartCb) {
        // Moved out and cleared before the call, so it runs once per opening: if the points then
        // turn out short, a second press does not run it again. The explicit null is needed
        // because a moved-from std::function has no specified content.
        auto callback = std::move(onBeforeBattleStartCb);
        onBeforeBattleStartCb = nullptr;
        callback();
    }
    const int cost = currentEncounter ? currentEncounter->soulPointsCost : 0;
    // It tells the player itself when the points are short; the popup stays for another try.
    if (!character->ConsumeSoulPoints(cost)) return;
    OverrideClose();
    if (auto* encounters = EncounterManager::Instance()) encounters->StartEncounter(currentEncounter);
}

PopupEncounter* PopupEncounterPrefab(engine::GameObject* parent, const std::string& name) {
    auto* popup = BuildPopup<PopupEncounter>(parent, name);
    auto* root = popup->gameObject();
    popup->soulPointsCost = engine::GameObject::Create("soulPointsCost", root)->AddComponent<engine::Text>();
    for (int i = 0; i < kRows; ++i)
        popup->encounterWidgets.push_back(EncounterWidgetPrefab(root, "encounterWidgets" + std::to_string(i)));
    engine::Ref<PopupEncounter> self(popup);
    engine::GameObject::Create("StartEncounter", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->StartEncounter();
    });
    return popup;
}

}  // namespace game
