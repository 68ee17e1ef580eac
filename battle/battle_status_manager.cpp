/*
 * Holds the statuses of a battle in one list and drives them. Registration replaces an older
 * status of the same kind on the same character, shows a label, refreshes the icons and, unless
 * told not to, sends the status to the party. A routine started by Initialize then walks the list
 * at a fixed pace, lets due statuses fire, counts their stacks down and removes the spent ones.
 * Other battle code asks the same list which effects are active.
 */
#include "battle/battle_status_manager.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_statuses_widget.h"
#include "battle/main_battle_manager.h"
#include "engine/core/math.h"
#include "engine/json/json.h"
#include "model/game_spell.h"
#include "social/battle_multiplayer_manager.h"
#include "social/battle_status_message.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

struct StatusLabel {
    const char* text;
    engine::Color color;
};

StatusLabel LabelOf(BattleStatusType type) {
    constexpr engine::Color buff{0, 1, 0, 1};
    constexpr engine::Color yellow{1, 0.92f, 0, 1};
    switch (type) {
        case BattleStatusType::Poison: return {"Poison!", {0.01f, 0.84f, 0, 1}};
        case BattleStatusType::Fire: return {"Fire!", {0.9f, 0.48f, 0, 1}};
        case BattleStatusType::Energy: return {"Energy!", {0, 0.67f, 1, 1}};
        case BattleStatusType::ManaShield: return {"Mana Shield!", {0, 0.31f, 1, 1}};
        case BattleStatusType::Dodge: return {"Dodge!", yellow};
        case BattleStatusType::CounterAttack: return {"Counter Atk!", yellow};
        case BattleStatusType::Guard: return {"Guard!", {0.01f, 0.84f, 0, 1}};
        case BattleStatusType::Paralyze: return {"Paralyze!", {0.84f, 0.27f, 0.28f, 1}};
        case BattleStatusType::WeaponSurge: return {"Atk buff!", buff};
        case BattleStatusType::ArcaneFocus: return {"Magic buff!", buff};
        case BattleStatusType::IronWill: return {"Def buff!", buff};
        case BattleStatusType::FlameWard: return {"Fire resist!", buff};
        case BattleStatusType::StormWard: return {"Energy resist!", buff};
    }
    // Reached for a value outside the listed kinds; the label is then an empty text.
    return {"", engine::Color::White()};
}

// Does nothing when the character or its widget is gone, so a status can still be dropped after
// its target.
void RefreshIcons(BattleCharacter* character) {
    if (!character) return;
    if (BattleStatusesWidget* widget = character->battleStatusesWidget.get()) widget->SetInfo(false);
}

// An unbound character or one without a state gives an empty id.
std::string MultiplayerIdOf(const engine::Ref<BattleCharacter>& character) {
    if (!character || !character->battleState) return {};
    return character->battleState->multiplayerId;
}

}  // namespace

// Gives null when no battle controller exists; callers such as GetDodge then count no statuses.
BattleStatusManager* BattleStatusManager::OfRunningBattle() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleStatusManager.get() : nullptr;
}

void BattleStatusManager::Initialize() {
    // Stops the earlier loop first, so calling this again leaves one loop running, not two.
    if (statusRoutine.IsRunning()) StopRoutine(statusRoutine);
    statusRoutine = StartRoutine(ProcessBattleStatuses());
}

engine::Routine BattleStatusManager::ProcessBattleStatuses() {
    while (true) {
        // Statuses are looked at once per pass, so a firing can come up to about one pass later
        // than its interval.
        co_await engine::WaitSeconds(STATUS_PASS_SECONDS);
        // The pass walks the list it started with: firings that remove or add statuses change
        // the manager's list, never this one.
        std::vector<std::shared_ptr<BattleStatus>> pass = battleStatusList;
        // The copy also keeps the objects alive while they run. A status removed by an earlier
        // firing of the same pass is still visited and can fire if it is due.
        for (const std::shared_ptr<BattleStatus>& status : pass) {
            if (!status->ProcessStatus()) continue;
            // The stack is taken after the firing, so a status registered with 10 stacks fires 10
            // times and leaves the list on the tenth.
            status->stacks -= 1;
            if (status->stacks <= 0) RemoveBattleStatusFromList(status);
        }
    }
}

void BattleStatusManager::RegisterBattleStatus(std::shared_ptr<BattleStatus> battleStatus, const GameSpell* gameSpell,
                                               bool preventBroadcast) {
    // The factory returns null for spells without a status, so callers may pass its result
    // straight on.
    if (!battleStatus) return;
    // One status of a kind per character: a new one restarts the stacks instead of adding up.
    std::vector<std::shared_ptr<BattleStatus>> same;
    // Matches are collected first because RemoveBattleStatusFromList replaces the list, which
    // would break a loop running over it. A poison with 2 stacks left that is cast again ends up
    // as one poison with the new one's 10.
    for (const std::shared_ptr<BattleStatus>& status : battleStatusList) {
        if (status->type == battleStatus->type && status->target == battleStatus->target) same.push_back(status);
    }
    for (const std::shared_ptr<BattleStatus>& status : same) RemoveBattleStatusFromList(status);

    battleStatusList.push_back(battleStatus);
    SpawnStatusLabelOnTarget(*battleStatus);
    RefreshIcons(battleStatus->target.get());

    // The status is already in force locally at this point; the flag holds back the message alone,
    // as needed when a status came from another player and must not be sent round again.
    if (preventBroadcast) return;
    MainBattleManager* battle = MainBattleManager::Instance();
    if (!battle || !battle->battleMultiplayerManager) return;
    battle->battleMultiplayerManager->SendMessage(MultiplayerMessageType::BattleMessage,
                                                  BattleStatusEvent(*battleStatus, gameSpell));
}

// Characters are described by their multiplayer ids, since object references mean nothing on
// another device. The ids go into the outer message as well as into the status, which travels
// inside it as JSON text.
BattleMessage BattleStatusManager::BattleStatusEvent(const BattleStatus& battleStatus, const GameSpell* gameSpell) {
    BattleStatusMessage status;
    status.type = battleStatus.type;
    status.instigatorId = MultiplayerIdOf(battleStatus.instigator);
    status.targetId = MultiplayerIdOf(battleStatus.target);
    status.interval = battleStatus.interval;
    status.stacks = battleStatus.stacks;
    status.integerValue = battleStatus.integerValue;
    if (gameSpell) status.gameSpellName = gameSpell->spellName;

    BattleMessage message;
    message.type = MultiplayerBattleEventType::BattleStatus;
    message.instigatorId = status.instigatorId;
    message.targetId = status.targetId;
    message.objectValue = engine::json::ToJson(status, engine::json::WriteMode::Names);
    return message;
}

bool BattleStatusManager::ContainsStatus(BattleStatusType type, const BattleCharacter* battleCharacter) const {
    // A status whose target is gone reads as none; it must not count for a state without a character.
    if (!battleCharacter) return false;
    return std::any_of(battleStatusList.begin(), battleStatusList.end(), [&](const auto& status) {
        return status->type == type && status->target.get() == battleCharacter;
    });
}

// Looks at the kind alone and returns the earliest registered match, whoever its target is. Use
// ContainsStatus to ask about one character.
std::shared_ptr<BattleStatus> BattleStatusManager::GetBattleStatus(BattleStatusType type) const {
    for (const std::shared_ptr<BattleStatus>& status : battleStatusList) {
        if (status->type == type) return status;
    }
    return nullptr;
}

// Compares by object, not by kind, so another status of the same type stays. The order of the
// others is kept, and removing one that is no longer listed leaves the list as it was.
void BattleStatusManager::RemoveBattleStatusFromList(const std::shared_ptr<BattleStatus>& battleStatus) {
    if (!battleStatus) return;
    std::vector<std::shared_ptr<BattleStatus>> rest;
    rest.reserve(battleStatusList.size());
    for (const std::shared_ptr<BattleStatus>& status : battleStatusList) {
        if (status != battleStatus) rest.push_back(status);
    }
    battleStatusList = std::move(rest);
    // Comes after the list is swapped, so the icons are refreshed against the new contents.
    RefreshIcons(battleStatus->target.get());
}

void BattleStatusManager::SpawnStatusLabelOnTarget(const BattleStatus& battleStatus) {
    BattleCharacter* target = battleStatus.target.get();
    // Without a target or its events manager just the label is skipped; the status stays
    // registered.
    if (!target || !target->battleEventsManager) return;
    StatusLabel label = LabelOf(battleStatus.type);
    target->battleEventsManager->SpawnCustomLabel(label.text, label.color);
}

}  // namespace game
