/*
 * Lays a dungeon run over a board of tiles and keeps the board in step with the player's run
 * record. Init resumes the recorded path or generates a new one, and SetupTiles turns that path
 * into enabled tiles, their kinds and the pairs to be joined by lines. The record inside
 * PlayerCharacter is the shared state: tiles write the current step into it while they are set up,
 * and the buttons and automatic taps find their tile through it. Completing a step leads back to
 * Refresh, which rebuilds the board from the record and draws the lines after a delay.
 */
#include "world/dungeon_exploration_grid.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "model/player_character.h"
#include "ui/popup_controller.h"
#include "world/battle_button_auto_dungeon_exploration.h"
#include "world/dungeon_exploration_row.h"
#include "world/dungeon_exploration_tile.h"
#include "world/expedition_group_template.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

PlayerDungeonExplore* Record() {
    auto* character = PlayerCharacter::Instance();
    return character ? &character->dungeonExplore : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// Separates the steps settled by a battle from those claimed with a tap. Both the choice of
// buttons and the automatic tap go by it, so a new fighting kind has to be added here.
bool IsFight(DungeonTileType type) { return type == DungeonTileType::Monster || type == DungeonTileType::Boss; }

constexpr engine::Color CompletedLineColor{0, 1, 0, 0.6f};
constexpr engine::Color CurrentLineColor{1, 0.8f, 0, 0.6f};
constexpr engine::Color AheadLineColor{1, 0, 0, 0.6f};

}  // namespace

// An active record wins over a new draw: its path and cached kinds are shown again, so opening the
// panel a second time does not reroll the run.
void DungeonExplorationGrid::Init(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate) {
    currentExpeditionGroupTemplate = std::move(groupTemplate);
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    if (character->dungeonExplore.isActive) {
        path = character->dungeonExplore.currentPath;
        SetupTiles(true);
        return;
    }
    path = GeneratePath();
    // The record is replaced and given the path before SetupTiles runs, because the tiles read
    // their completed steps from it and write the current step and the cached kinds back.
    character->dungeonExplore = PlayerDungeonExplore{};
    character->dungeonExplore.Init(currentExpeditionGroupTemplate, path);
    SetupTiles(false);
}

void DungeonExplorationGrid::Refresh() {
    const PlayerDungeonExplore* record = Record();
    if (!record || !record->isActive) return;
    path = record->currentPath;
    SetupTiles(true);
    // A newer refresh replaces a drawing still waiting, so no line is drawn twice.
    CancelInvokes();
    Invoke([this] { GenerateLines(); }, LinesDelay);
}

// The step number indexes renderedTiles, which SetupTiles refills in path order, so the same
// number can mean another tile after a new run is laid out.
DungeonExplorationTile* DungeonExplorationGrid::GetCurrentDungeonExplorationTile() const {
    const PlayerDungeonExplore* record = Record();
    if (!record) return nullptr;
    const int index = record->currentStepIndex;
    if (index < 0 || index >= static_cast<int>(renderedTiles.size())) return nullptr;
    return renderedTiles[index].get();
}

// Starts the fight directly, without the encounter popup that a tap on the tile would open.
void DungeonExplorationGrid::HandleBattle() {
    auto* tile = GetCurrentDungeonExplorationTile();
    if (!tile) return;
    if (tile->type == DungeonTileType::Boss) tile->InstantlyRunBossBattle();
    else tile->InstantlyRunBattle();
}

void DungeonExplorationGrid::HandleInfo() {
    if (auto* tile = GetCurrentDungeonExplorationTile()) tile->HandleOnTap();
}

void DungeonExplorationGrid::HandleClaim() {
    if (auto* tile = GetCurrentDungeonExplorationTile()) tile->HandleOnTap();
}

void DungeonExplorationGrid::TryToAutoButtonTap() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character || !character->playerBattleConfig.autoDungeonExplore) return;
    StartRoutine(AutoTapAfterWait());
}

engine::Routine DungeonExplorationGrid::AutoTapAfterWait() {
    co_await engine::WaitSeconds(AutoTapDelay);
    // Looked up only after the wait, since the board may have been set up again meanwhile and
    // another step may be current.
    auto* tile = GetCurrentDungeonExplorationTile();
    if (!tile) co_return;
    if (IsFight(tile->type)) HandleBattle();
    else HandleClaim();
}

// Walks from column 1 of the first row to the last row. Each pass adds the cell below and
// sometimes a second cell in the same row first, so six rows of four tiles give 6 to 11 cells. No
// cell comes up twice, because a sideways step changes the column and a downward step changes the
// row.
std::vector<DungeonExplorationGrid::Cell> DungeonExplorationGrid::GeneratePath() {
    std::vector<Cell> cells{{0, 1}};
    int column = 1;
    const int rowCount = static_cast<int>(rows.size());
    auto tilesIn = [this](int row) {
        auto* r = rows[row].get();
        return r ? static_cast<int>(r->Tiles().size()) : 0;
    };
    for (int i = 0; i + 1 < rowCount; ++i) {
        const int count = tilesIn(i);
        // The chance is drawn even for a short row, which matters to a scripted random source.
        // With fewer than two tiles the redraw below could never find another column and would not
        // end.
        if (random->Value() < SidewaysChance && count >= 2) {
            int sideways = column;
            while (sideways == column) sideways = random->Range(0, count);
            column = sideways;
            cells.emplace_back(i, column);
        }
        // Range leaves out its upper bound, so delta is -1, 0 or 1. From column 3 a delta of 1
        // gives 4, which a row of four tiles clamps back to 3. The inner max keeps the upper limit
        // at 0 for an empty row, as std::clamp needs its limits in order.
        const int delta = random->Range(-1, 2);
        column = std::clamp(column + delta, 0, std::max(0, tilesIn(i + 1) - 1));
        cells.emplace_back(i + 1, column);
    }
    return cells;
}

DungeonExplorationTile* DungeonExplorationGrid::TileAt(Cell cell) const {
    if (cell.first < 0 || cell.first >= static_cast<int>(rows.size())) return nullptr;
    auto* row = rows[cell.first].get();
    if (!row || cell.second < 0 || cell.second >= static_cast<int>(row->Tiles().size())) return nullptr;
    return row->Tiles()[cell.second].get();
}

void DungeonExplorationGrid::DestroyLines() {
    for (auto& ref : renderedLines) {
        if (auto* line = ref.get()) {
            line->SetActive(false);
            engine::Destroy(line);
        }
    }
}

// Out of 100 steps about 70 become monsters and 15 loot, and the remaining 15 are split evenly
// between skill, magic and experience. It takes one to three draws, depending on where it stops.
DungeonTileType DungeonExplorationGrid::SetRandomRewardToTile() {
    if (random->Range(0, 100) < MonsterBelow) return DungeonTileType::Monster;
    if (random->Range(0, 2) == 0) return DungeonTileType::Loot;
    switch (random->Range(0, 3)) {
        case 1: return DungeonTileType::Skill;
        case 2: return DungeonTileType::Magic;
        default: return DungeonTileType::Exp;
    }
}

void DungeonExplorationGrid::SetupTiles(bool withCache) {
    DestroyLines();
    tilesForLines.clear();
    renderedLines.clear();
    renderedTiles.clear();
    for (auto& rowRef : rows) {
        if (auto* row = rowRef.get()) {
            for (auto& tileRef : row->Tiles()) {
                if (auto* tile = tileRef.get()) tile->Disable();
            }
        }
    }
    PlayerDungeonExplore* record = Record();
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    const int steps = static_cast<int>(path.size());
    for (int i = 0; i < steps; ++i) {
        auto* tile = TileAt(path[i]);
        if (!tile) {
            engine::Log::Warning("Dungeon exploration path leaves the board at step " + std::to_string(i));
            continue;
        }
        // Enable clears the current mark and resets the background, so it has to come before
        // SetInfo, which may mark the tile as current again.
        tile->Enable();
        // Pairs the tile with the one before it, so five tiles give four lines. Where a cell was
        // skipped, its neighbours are joined to each other.
        if (!renderedTiles.empty()) tilesForLines.emplace_back(renderedTiles.back(), engine::Ref(tile));
        renderedTiles.emplace_back(tile);
        DungeonTileType kind = DungeonTileType::Empty;
        // Cached kinds are matched by step number, and a step without an entry stays Empty. For a
        // new run the boss test comes first, so a path of one step in a boss group holds the boss
        // and not a monster.
        if (withCache) {
            if (record) {
                for (const auto& [step, cached] : record->cacheTypes) {
                    if (step == i) {
                        kind = cached;
                        break;
                    }
                }
            }
        } else if (i == steps - 1 && group && group->bossStage.isBossStage) {
            kind = DungeonTileType::Boss;
        } else if (i == 0) {
            kind = DungeonTileType::Monster;
        } else {
            kind = SetRandomRewardToTile();
        }
        tile->SetInfo(kind, i, currentExpeditionGroupTemplate);
    }
    // Stored before the first step is tapped: a step 0 whose search finds nobody completes at
    // once and must count against the whole run.
    if (!withCache && record) {
        record->cacheTypes.clear();
        for (size_t i = 0; i < renderedTiles.size(); ++i) {
            if (auto* tile = renderedTiles[i].get()) record->cacheTypes.emplace_back(static_cast<int>(i), tile->type);
        }
    }
    // The tap has to wait until the loop is over: a search that finds nobody completes the step
    // and refreshes the panel, which can run SetupTiles again inside this call and refill the
    // lists. The buttons come last, so they match whichever step is current by then.
    TryToAutoTapOnMonsterTile();
    EnableValidActionButtons();
}

// Starts the monster search without waiting for the player. If the record already holds monsters,
// the same tap opens the encounter popup instead, which is why the popup is hidden right after.
void DungeonExplorationGrid::TryToAutoTapOnMonsterTile() {
    auto* tile = GetCurrentDungeonExplorationTile();
    if (!tile || tile->type != DungeonTileType::Monster) return;
    tile->HandleOnTap();
    if (auto* hub = PopupController::Instance()) hub->HideEncounterPopup();
}

void DungeonExplorationGrid::EnableValidActionButtons() {
    Show(battleButton, false);
    Show(infoButton, false);
    Show(claimButton, false);
    if (auto* tile = GetCurrentDungeonExplorationTile()) {
        const bool fight = IsFight(tile->type);
        Show(battleButton, fight);
        Show(infoButton, fight);
        Show(claimButton, !fight);
    }
    if (auto* button = autoButton.get()) button->Run();
}

void DungeonExplorationGrid::GenerateLines() {
    for (size_t k = 0; k < tilesForLines.size(); ++k) {
        auto* from = tilesForLines[k].first.get();
        auto* to = tilesForLines[k].second.get();
        if (from && to) CreateLineBetweenPoints(from, to, static_cast<int>(k));
    }
}

void DungeonExplorationGrid::CreateLineBetweenPoints(DungeonExplorationTile* from, DungeonExplorationTile* to,
                                                     int index) {
    auto* parent = lineParent.get();
    if (!parent) return;
    engine::GameObject* line = lineTemplate ? engine::Instantiate(lineTemplate, parent)
                                            : engine::Instantiate(DungeonExplorationLinePrefab, parent);
    if (!line) return;
    renderedLines.emplace_back(line);
    SetLineColor(line, from, to);
    // Takes positions relative to the line parent by plain subtraction, which fits a parent
    // without rotation or scaling of its own.
    auto iconPosition = [parent](DungeonExplorationTile* tile) {
        auto* icon = tile->icon.get();
        const engine::Vector3 world = (icon ? icon->gameObject() : tile->gameObject())->transform().position();
        return world - parent->transform().position();
    };
    const engine::Vector3 a = iconPosition(from);
    const engine::Vector3 b = iconPosition(to);
    auto& transform = line->transform();
    // The line is centred between the icons and turned along them. From (160, 0) to (320, -160)
    // the centre is (240, -80), the angle -45 degrees and the final width about 226.
    transform.localPosition = (a + b) * 0.5f;
    transform.anchoredPosition = {transform.localPosition.x, transform.localPosition.y};
    transform.localRotationZ =
        static_cast<float>(std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) * 180.0 / M_PI);
    transform.sizeDelta = {0, LineHeight};
    engine::tween::Width(line, engine::Vector3::Distance(a, b), animationDuration)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(delayBetweenPoints * static_cast<float>(index));
}

void DungeonExplorationGrid::SetLineColor(engine::GameObject* line, DungeonExplorationTile* from,
                                          DungeonExplorationTile* to) {
    auto* image = line ? line->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (from->IsCompleted() && to->IsCompleted()) image->SetColor(CompletedLineColor);
    else if (from->IsCurrent() || to->IsCurrent()) image->SetColor(CurrentLineColor);
    else image->SetColor(AheadLineColor);
}

engine::GameObject* DungeonExplorationLinePrefab(engine::GameObject* parent) {
    auto* line = engine::GameObject::Create("line", parent);
    line->AddComponent<engine::Image>("dungeon_line");
    line->transform().sizeDelta = {0, DungeonExplorationGrid::LineHeight};
    return line;
}

}  // namespace game
