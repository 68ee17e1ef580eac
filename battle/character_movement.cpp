/*
 * Turns taps, requests from code and ready node lists into a path and walks the figure along it
 * frame by frame. Each source fills the path and then calls StartWalk; Step moves toward the
 * current entry until none is left. The useZanthLifeLoop flag chooses which taps are read and what
 * happens on arrival: map actions there, an attack, a callback or the end of the turn in battle.
 * The tapped enemy and the end callback are kept between frames, so one left over from an earlier
 * walk would act at the end of the next.
 */
#include "battle/character_movement.h"

#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/enemy_ai.h"
#include "battle/grid_cell.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/pathfinding.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/camera.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/json/json.h"
#include "model/notification_type.h"
#include "model/player_feedback.h"
#include "social/battle_message.h"
#include "social/battle_multiplayer_manager.h"
#include "social/move_message_value.h"
#include "social/multiplayer_client.h"
#include "social/zanth_life_manager.h"
#include "social/zanth_life_message.h"
#include "social/zanth_life_on_grid_cell_action.h"
#include "social/zanth_life_ui_manager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A path entry counts as reached this close to it.
constexpr float ReachedDistance = 0.05f;
// The player's turn ends this long after a walk that was not started for someone else.
constexpr float EndTurnAfterWalkSeconds = 0.5f;
const engine::Color ParalyzeLabelColor{0.84f, 0.27f, 0.28f, 1};

MainBattleManager* Battle() { return MainBattleManager::Instance(); }

// Null when no battle is running, which callers treat as having no turn to act on.
TurnBattleManager* Turns() {
    MainBattleManager* battle = Battle();
    return battle ? battle->turnBattleManager.get() : nullptr;
}

bool IsIdle() {
    MainBattleManager* battle = Battle();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

bool IsPartyBattle() {
    EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    return encounter && encounter->isMultiplayerBattle;
}

BattleBarWidget* Bar() {
    BattleController* controller = BattleController::Instance();
    BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr;
    return ui ? ui->battleBarWidget.get() : nullptr;
}

}  // namespace

// The figure's own grid comes first and the battle's is the fallback. The result is null when
// neither exists.
GridManager* CharacterMovement::Grid() const {
    if (GridManager* grid = gridManager.get()) return grid;
    MainBattleManager* battle = Battle();
    return battle ? battle->gridManager.get() : nullptr;
}

// Taps are read before the step, so a walk started by a tap already moves in the same frame.
void CharacterMovement::OnUpdate() {
    if (useZanthLifeLoop) {
        ReadZanthLifeTap();
    } else {
        // Comes before ReadBattleTap because both react to the same press, and the second may
        // attack or set the player walking.
        TapCharacter();
        ReadBattleTap();
    }
    if (isMoving) Step();
}

bool CharacterMovement::IsPointerOverUIObject() const {
    // The count has to be checked before touch 0 is read. Without a touch the answer is false,
    // meaning no interface element is in the way.
    if (!engine::Input::touchSupported() || engine::Input::touchCount() < 1) return false;
    return engine::EventSystem::IsPointerOverUiObject(engine::Input::GetTouch(0).fingerId);
}

// Gives the accessible node under a fresh first touch, or null. It refuses while the figure walks,
// so a tap cannot replace the path halfway.
Node* CharacterMovement::TappedNode() {
    if (!isPlayer || isMoving) return nullptr;
    if (!engine::Input::touchSupported() || engine::Input::touchCount() < 1) return nullptr;
    // Counting just the frame of the press keeps a held finger from giving the same order again in
    // each frame.
    if (!engine::Input::FirstTouchPressedThisFrame() || IsPointerOverUIObject()) return nullptr;
    engine::Camera* camera = engine::Camera::main();
    GridManager* grid = Grid();
    if (!camera || !grid) return nullptr;
    engine::Vector2 screen = engine::Input::GetTouch(0).position;
    engine::Vector3 point = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
    // The depth from the camera is dropped, because the lookup is made on the plane at z = 0.
    Node* node = grid->GetNodeFromWorldPosition(engine::Vector3(point.x, point.y, 0));
    if (!node) return nullptr;
    GridCell* cell = node->gridCell.get();
    if (!cell || !cell->isAccessible) return nullptr;
    return node;
}

// Makes the same touch checks as TappedNode but does not require the player to stand still, so
// figures also react during a walk.
void CharacterMovement::TapCharacter() {
    // The figure under a fresh touch hears of it first, in any turn and on any cell.
    if (!isPlayer || !engine::Input::touchSupported() || engine::Input::touchCount() < 1) return;
    if (!engine::Input::FirstTouchPressedThisFrame() || IsPointerOverUIObject()) return;
    engine::Camera* camera = engine::Camera::main();
    GridManager* grid = Grid();
    if (!camera || !grid) return;
    engine::Vector2 screen = engine::Input::GetTouch(0).position;
    engine::Vector3 point = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
    Node* node = grid->GetNodeFromWorldPosition(engine::Vector3(point.x, point.y, 0));
    CharacterBaseController* onCell = node ? grid->GetCharacterOnNode(node) : nullptr;
    if (BattleCharacter* character = onCell ? onCell->battleCharacter.get() : nullptr) character->HandleOnTap();
}

// Without a hub or a status manager the figure counts as free to move.
bool CharacterMovement::IsParalyzed() const {
    CharacterBaseController* hub = characterBaseController.get();
    BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle();
    return hub && statuses && statuses->ContainsStatus(BattleStatusType::Paralyze, hub->battleCharacter.get());
}

// Tries the meanings of a tap in order: a choice on the attackable grid, an enemy within reach, an
// enemy to walk up to, and last a plain cell. The first that fits decides.
void CharacterMovement::ReadBattleTap() {
    if (!isPlayer) return;
    TurnBattleManager* turns = Turns();
    // Taps count only in the player's own unlocked turn. An idle battle steers the player itself,
    // so they are ignored there.
    if (!turns || !turns->IsPlayerTurn() || turns->IsPlayerTurnLocked() || IsIdle()) return;
    Node* tapped = TappedNode();
    if (!tapped) return;
    GridManager* grid = Grid();
    // TappedNode returned a node, so the grid is known to exist here and needs no null test.
    if (grid->IsAttackableGridActivated()) {
        grid->InvokeAttackableGrid(tapped);
        return;
    }
    CharacterBaseController* hub = characterBaseController.get();
    CharacterAttackController* attack = hub ? hub->characterAttackController.get() : nullptr;
    engine::Vector3 destination = tapped->worldPosition;
    CharacterBaseController* onCell = grid->GetCharacterOnNode(tapped);
    if (onCell && onCell->enemyAi) {
        // After a base attack, walking up to an enemy is refused too, because such a walk ends in
        // another attack.
        if (turns->wasPlayerBaseAttackInCurrentTurn) return;
        engine::Vector3 at = onCell->transform().position();
        if (attack && attack->IsValidDistanceToAttack(at, 0)) {
            attack->TryToPlayerAttack(onCell);
            return;
        }
        // The path leads to a cell beside the enemy, but Step may stop it earlier. With a reach of
        // 3 and an enemy 6 cells away in a straight line, the walk stops at 3 cells' distance and
        // attacks from there.
        Node* beside = grid->SelectClosestValidNode(transform().position(), at, false);
        if (!beside) return;
        tappedCharacter = onCell;
        destination = beside->worldPosition;
    } else {
        // Forgetting the earlier enemy keeps a plain walk from turning into an attack when it
        // passes within reach.
        tappedCharacter = nullptr;
    }
    Pathfinding* finder = grid->pathfinding.get();
    auto found = finder ? finder->FindPath(transform().position(), destination) : std::nullopt;
    currentPathIndex = 0;
    // A tap without a usable path is dropped before anything is locked or cancelled, so the turn
    // stays open for another try.
    if (!found || found->empty() || !grid->IsGridCellWalkable(found->back())) {
        path = found ? *found : std::vector<Node*>{};
        isMoving = false;
        return;
    }
    // Asked after the path check, so the message appears just for taps that would have started a
    // walk.
    if (IsParalyzed()) {
        path.clear();
        player_feedback::Toast("You are paralyzed!", NotificationType::Error);
        return;
    }
    path = *found;
    // From here on the walk is certain. The controls close and the timer is cancelled, since a
    // timer left running could end the turn on the way.
    if (BattleBarWidget* bar = Bar()) bar->Lock();
    grid->HideGrid();
    turns->ForceCancelSliderTimer();
    StartWalk();
    SendMoveToParty();
}

// The path must be filled before this call, because the figure is turned toward its first entry
// right away.
void CharacterMovement::StartWalk() {
    currentPathIndex = 0;
    isMoving = true;
    // OnBattleWalkEnd compares this serial with the running turn, so a walk that arrives late does
    // not end someone else's turn.
    if (TurnBattleManager* turns = Turns()) walkSerial_ = turns->turnSerial;
    CharacterBaseController* hub = characterBaseController.get();
    if (CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr) animator->SetMoveAnimation();
    SetCharacterDirection();
}

// Sends the whole path, not just its end, so that others can walk the same cells. It reads the
// path field and must be called while that still holds the new walk.
void CharacterMovement::SendMoveToParty() {
    if (!IsPartyBattle()) return;
    MainBattleManager* battle = Battle();
    BattleMultiplayerManager* party = battle ? battle->battleMultiplayerManager.get() : nullptr;
    if (!party) return;
    CharacterBaseController* hub = characterBaseController.get();
    BattleMessage message;
    message.type = MultiplayerBattleEventType::Move;
    message.instigatorId = hub && hub->battleState ? hub->battleState->multiplayerId : std::string();
    message.objectValue = engine::json::ToJson(MoveMessageValue(&path), engine::json::WriteMode::Names);
    party->SendMessage(MultiplayerMessageType::BattleMessage, message);
}

// Returns whether a walk began. On false the callback, if given, has already run, so the caller
// must not run it again; on true it waits for the arrival.
bool CharacterMovement::MoveTo(engine::Vector3 position, std::function<void()> onMoveEnd) {
    CharacterBaseController* hub = characterBaseController.get();
    // A walk started by code is nobody's tap: an enemy tapped earlier must not stop it early
    // and be attacked a second time.
    tappedCharacter = nullptr;
    if (IsParalyzed()) {
        if (onMoveEnd) {
            // Cleared before the call, because the callback may start a walk that stores its own
            // callback, and clearing afterwards would wipe that one.
            onMoveDone = nullptr;
            onMoveEnd();
        }
        BattleCharacter* self = hub ? hub->battleCharacter.get() : nullptr;
        if (BattleEventsManager* events = self ? self->battleEventsManager.get() : nullptr)
            events->SpawnCustomLabel("Paralyze!", ParalyzeLabelColor);
        return false;
    }
    // Copied rather than moved, since the branch without a path still has to call onMoveEnd.
    onMoveDone = onMoveEnd;
    GridManager* grid = Grid();
    Pathfinding* finder = grid ? grid->pathfinding.get() : nullptr;
    auto found = finder ? finder->FindPath(transform().position(), position) : std::nullopt;
    path = found ? *found : std::vector<Node*>{};
    if (path.empty()) {
        engine::Log::Info("MoveTo.noPath");
        if (onMoveEnd) {
            onMoveDone = nullptr;
            onMoveEnd();
        }
        return false;
    }
    StartWalk();
    SendMoveToParty();
    return true;
}

// Walks the given nodes as they are, without a path search or a paralysis check, and sends nothing
// to the party. An empty list starts no walk.
void CharacterMovement::MoveTroughPath(std::vector<Node*> nodes) {
    path = std::move(nodes);
    if (path.empty()) return;
    StartWalk();
}

void CharacterMovement::SetCharacterDirection() {
    // After the last entry there is nothing to face, so the figure keeps its direction.
    if (currentPathIndex < 0 || currentPathIndex >= static_cast<int>(path.size()) || !path[currentPathIndex]) return;
    engine::Vector3 delta = path[currentPathIndex]->worldPosition - transform().position();
    float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Standing on the entry already would mean dividing by zero, so the direction becomes (0, 0),
    // which the test below turns into facing down.
    engine::Vector2 d = length > 0.00001f ? engine::Vector2(delta.x / length, delta.y / length) : engine::Vector2(0, 0);
    engine::Vector2 facing;
    // The longer axis wins: a delta of (3, -4) becomes (0.6, -0.8) and faces down. The comparison
    // is strict, so an exact diagonal such as (1, 1) goes to the vertical and faces up.
    if (std::abs(d.x) > std::abs(d.y)) facing = d.x > 0 ? engine::Vector2(1, 0) : engine::Vector2(-1, 0);
    else facing = d.y > 0 ? engine::Vector2(0, 1) : engine::Vector2(0, -1);
    CharacterBaseController* hub = characterBaseController.get();
    if (CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr) animator->RotateToDirection(facing);
}

// Passes at most one entry per call; whatever is left of the stride is not carried over to the
// next one.
void CharacterMovement::Step() {
    if (currentPathIndex < 0 || currentPathIndex >= static_cast<int>(path.size())) {
        isMoving = false;
        return;
    }
    engine::Vector3 goal = path[currentPathIndex]->worldPosition;
    // An entry at no number (a received path can hold one) is passed over: walking toward it
    // would leave the figure at no position for good.
    if (std::isfinite(goal.x) && std::isfinite(goal.y) && std::isfinite(goal.z)) {
        engine::Vector3 position = transform().position();
        engine::Vector3 delta = goal - position;
        float remaining = delta.Magnitude();
        float stride = moveSpeed * engine::Time::deltaTime();
        // Taking the goal itself when the stride covers the rest prevents overshooting. With 0.5
        // left and a stride of 0.1 the figure moves a fifth of the delta; with a stride of 0.6 it
        // lands on the goal.
        position = remaining <= stride || remaining == 0 ? goal : position + delta * (stride / remaining);
        transform().SetPosition(position);
        // An entry may be left slightly early: with 0.14 to go and a stride of 0.1, the remaining
        // 0.04 is below 0.05 and counts as reached.
        if (engine::Vector3::Distance(position, goal) >= ReachedDistance) return;
    }
    currentPathIndex += 1;
    SetCharacterDirection();

    CharacterBaseController* hub = characterBaseController.get();
    CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr;
    CharacterAttackController* attack = hub ? hub->characterAttackController.get() : nullptr;
    if (!useZanthLifeLoop && isPlayer && attack) {
        // Only a living target stops the walk: a dead one is refused by the attack, and the walk
        // has to reach its end to end the turn.
        CharacterBaseController* target = tappedCharacter.get();
        bool alive = target && target->battleState && !target->battleState->isDead;
        if (alive && attack->IsValidDistanceToAttack(target->transform().position(), 0)) {
            // The walk is closed before the attack begins. Setting the idle animation afterwards
            // would cover the attack's own, and the window after the attack closes the turn only
            // if the player is not moving.
            if (animator) animator->SetIdleAnimation();
            isMoving = false;
            path.clear();
            // The callback belonged to this walk; left set it would run at a later walk's end.
            onMoveDone = nullptr;
            attack->TryToPlayerAttack(target);
            // Returning here skips OnBattleWalkEnd, which would attack the same target again.
            return;
        }
    }
    if (currentPathIndex < static_cast<int>(path.size())) return;
    // Stopped before the end handlers run, because they may start a new walk. Clearing the flag
    // after them would halt that walk at once.
    isMoving = false;
    if (animator) animator->SetIdleAnimation();
    if (useZanthLifeLoop) OnZanthLifeWalkEnd();
    else OnBattleWalkEnd();
}

void CharacterMovement::ReadZanthLifeTap() {
    Node* tapped = TappedNode();
    if (!tapped) return;
    GridManager* grid = Grid();
    Pathfinding* finder = grid ? grid->pathfinding.get() : nullptr;
    auto found = finder ? finder->FindPath(transform().position(), tapped->worldPosition) : std::nullopt;
    currentPathIndex = 0;
    path = found ? *found : std::vector<Node*>{};
    // The order of the tests matters: a path can be non-empty only if the grid was found, so the
    // grid is not touched when it is null.
    if (path.empty() || !grid->IsGridCellWalkable(path.back())) {
        isMoving = false;
        return;
    }
    ZanthLifeManager* map = ZanthLifeManager::Instance();
    // Hidden once the walk is certain. OnZanthLifeWalkEnd frees the movement and offers the action
    // button again.
    if (GridManager* shown = map ? map->gridManager.get() : nullptr) shown->HideGrid();
    if (ZanthLifeUiManager* ui = map ? map->uiManager.get() : nullptr) ui->HideActionButton();
    StartWalk();
    if (auto* multiplayer = MultiplayerClient::Instance()) {
        ZanthLifeMessage message;
        message.type = ZanthLifeMessageType::Move;
        message.objectValue = engine::json::ToJson(MoveMessageValue(&path), engine::json::WriteMode::Names);
        multiplayer->ZanthLifeRoomHandler().SendMessage(std::move(message));
    }
}

void CharacterMovement::OnZanthLifeWalkEnd() {
    if (onMoveDone) {
        // Moved out and cleared first, so the callback can start another walk with a callback of
        // its own.
        auto done = std::move(onMoveDone);
        onMoveDone = nullptr;
        done();
    }
    // The callback runs for whichever figure has arrived, while the map's actions and button
    // answer to the player alone.
    if (!isPlayer) return;
    ZanthLifeManager* map = ZanthLifeManager::Instance();
    if (!map) return;
    map->FreeMoving();
    // Only the entry's coordinates are compared: a node received without a cell is never read.
    const Node* last = path.empty() ? nullptr : path.back();
    GridManager* grid = Grid();
    if (last && grid) {
        for (auto& ref : grid->zanthLifeOnGridCellActions) {
            ZanthLifeOnGridCellAction* action = ref.get();
            if (!action || action->position.x != last->x || action->position.y != last->y) continue;
            if (action->onActionTriggered) action->onActionTriggered();
            // One arrival sets off at most one action, the first in the list at that cell. Leaving
            // the loop also means the list is not read again after the action has run, even if the
            // action changed it.
            break;
        }
    }
    if (ZanthLifeUiManager* ui = map->uiManager.get()) ui->TryToShowActionButton();
}

void CharacterMovement::OnBattleWalkEnd() {
    CharacterBaseController* hub = characterBaseController.get();
    // Other figures report the arrival to their AI. The turn handling below belongs to the player.
    if (!isPlayer) {
        if (EnemyAi* ai = hub ? hub->enemyAi.get() : nullptr) ai->OnMovementDone();
        return;
    }
    TurnBattleManager* turns = Turns();
    // The walk's end belongs to the turn it began in.
    if (!turns || !turns->IsTurnCurrent(walkSerial_)) {
        onMoveDone = nullptr;
        return;
    }
    CharacterAttackController* attack = hub ? hub->characterAttackController.get() : nullptr;
    // A target still set here was not attacked in Step, so it is dead, has no state or is out of
    // reach on arrival. The attack refuses the first two, and the turn is then ended below.
    if (CharacterBaseController* target = tappedCharacter.get(); target && attack) attack->TryToPlayerAttack(target);
    // A walk with a callback leaves the end of the turn to that callback; a walk without one ends
    // the turn itself after half a second.
    if (onMoveDone) {
        auto done = std::move(onMoveDone);
        onMoveDone = nullptr;
        done();
    } else {
        turns->DelayedEndPlayerTurn(EndTurnAfterWalkSeconds);
    }
    GridManager* grid = Grid();
    Node* under = grid ? grid->GetNodeFromWorldPosition(transform().position()) : nullptr;
    // Reached only by a player whose walk ended in the turn it began in, since the returns above
    // leave earlier.
    if (GridCell* cell = under ? under->gridCell.get() : nullptr) cell->TryToGetActiveProp();
}

}  // namespace game
