/*
 * Writes the state of the battle as plain text: the turn, the multi-action button and idle
 * settings, a map of the cells in play, one line per combatant, the battle bar, what is armed, and
 * the result. Combatants are gathered once per composition, and their letters tie the turn line,
 * the map and the list together. Parts whose manager or widget is absent are left out. Refresh
 * composes the whole text anew and replaces the shown one only when it differs.
 */
#include "battle/battle_board_view.h"

#include "battle/attack_control.h"
#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_controller.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_ui_controller.h"
#include "battle/grid_manager.h"
#include "battle/hit_label.h"
#include "battle/idle_battle_ai_decision_strategy_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "model/enum_text.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/player_character.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace game {

namespace {

// Bare pointers, held only while one text is composed; Combatants adds an entry only when both
// character and state are present.
struct Combatant {
    char letter;
    const CharacterBaseController* character;
    const BattleState* state;
};

// Index 0 gives 'a', or 'A' for an ally; from index 26 on it is '?', which has no upper case and
// so looks the same for both sides. The cast to unsigned char is needed because toupper is
// undefined for negative values.
char EnemyLetter(size_t k, bool ally) {
    char letter = k < 26 ? static_cast<char>('a' + k) : '?';
    return ally ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
}

// The player comes first, then the others in list order. A skipped entry still uses up its index,
// so the letters of those after it do not shift.
std::vector<Combatant> Combatants(MainBattleManager& battle) {
    BattleController* controller = battle.battleController.get();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    std::vector<Combatant> out;
    if (!battle.players.empty()) {
        const CharacterBaseController* player = battle.players.front().get();
        // The state bound to the character is preferred; the controller's player state stands in
        // when none is bound.
        const BattleState* state = player && player->battleState ? player->battleState.get()
                                   : states && states->playerBattleState ? states->playerBattleState.get()
                                                                         : nullptr;
        if (player && state) out.push_back({'@', player, state});
    }
    for (size_t k = 0; k < battle.enemies.size(); ++k) {
        const CharacterBaseController* enemy = battle.enemies[k].get();
        if (!enemy) continue;
        const BattleState* state = enemy->battleState.get();
        // A character whose model never came is not bound; its state is the one of its index.
        if (!state && states && k < states->enemiesBattleStates.size()) state = states->enemiesBattleStates[k].get();
        if (!state) continue;
        out.push_back({EnemyLetter(k, state->isAlly), enemy, state});
    }
    return out;
}

// The fight as it stopped: won when the player stands and no enemy does, as the last death
// decides it; a run-away or a leave with enemies standing is lost.
bool Won(MainBattleManager& battle) {
    BattleController* controller = battle.battleController.get();
    const BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    if (!states || !states->playerBattleState || states->playerBattleState->isDead) return false;
    // Allies share this list with the enemies, so they are passed over: a living companion does
    // not prevent a win.
    for (const auto& enemy : states->enemiesBattleStates)
        if (enemy && !enemy->isAlly && !enemy->isDead) return false;
    return true;
}

// The active bar, slot by slot as the slot objects are numbered, with what holds each back.
std::string BarLine(const BattleBarWidget& bar) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Bars are shown from 1, so active bar 0 reads "bar 1:"; "bar 0:" means there is no character.
    std::string out = fmt::format("bar {}:", character ? character->playerBattleConfig.activeBattleBar + 1 : 0);
    const auto& controls = bar.AttackControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const AttackControl* control = controls[i].get();
        if (!control) continue;
        const engine::Text* label = control->slotLabel.get();
        std::string content = label && !label->text().empty() ? label->text() : "-";
        // Slots are numbered from 0 and parted by bars: an empty first slot followed by a slot
        // labelled X reads "bar 1: [0] - | [1] X".
        out += fmt::format("{} [{}] {}", i == 0 ? "" : " |", i, content);
        if (control->isOverlay) out += " (cooldown)";
        if (control->isLocked) out += " (locked)";
        const engine::GameObject* cancel = control->cancelRuneButton.get();
        if (cancel && cancel->activeSelf()) out += " (cancel)";
    }
    return out;
}

}  // namespace

std::string BattleBoardView::Compose(MainBattleManager& battle) {
    GridManager* grid = battle.gridManager.get();
    std::vector<Combatant> combatants = Combatants(battle);
    std::string out;

    TurnBattleManager* turns = battle.turnBattleManager.get();
    if (!battle.isBattleBegun || !turns) {
        out += "setting up\n";
    } else {
        out += fmt::format("turn {}", turns->currentIndexTurn);
        for (const Combatant& c : combatants) {
            // The first combatant with the current turn index is named; when none matches, the
            // line holds the number alone.
            if (c.state->turnBattleCharacterIndex == turns->currentIndexTurn) {
                out += fmt::format(" {} {}", c.letter, c.state->GetDisplayName());
                break;
            }
        }
        out += "\n";
    }
    // What a tap on the multi-action button starts now, and how idle play is set.
    AutoBattleManager* autoBattle = battle.autoBattleManager.get();
    if (const BattleMultiActionButton* button = autoBattle ? autoBattle->BattleMultiActionButton() : nullptr) {
        out += fmt::format("button {}{}{}\n", EnumMemberName(button->CurrentType()), button->wasTapped ? " tapped" : "",
                           button->isLocked ? " locked" : "");
    }
    if (const IdleBattleManager* idle = battle.idleBattleManager.get()) {
        auto onOff = [](bool on) { return on ? "on" : "off"; };
        out += fmt::format("idle {} dash {} face-off {} loot {} heal {}%\n", onOff(idle->isIdleBattle),
                           onOff(idle->useRunOut), onOff(idle->useFaceToEnemy), onOff(idle->useLoot),
                           static_cast<int>(IdleBattleAiDecisionStrategyManager::GetHealThreshold()));
    }

    // Maps a cell's (x, y) to the letter drawn on it.
    std::map<std::pair<int, int>, char> standing;
    // The map is drawn only once the grid has as many columns as its width says, because the loops
    // below index columns up to that width.
    if (grid && static_cast<int>(grid->grid.size()) == grid->width) {
        // Starting values that mean no row is in play: the first call of inPlay replaces both, and
        // `highest` staying at -1 skips the map.
        int lowest = grid->height;
        int highest = -1;
        auto inPlay = [&](int y) {
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        };
        for (const Combatant& c : combatants) {
            // Inactive characters are left off the map but still get their line in the list below.
            if (!c.character->gameObject()->activeInHierarchy()) continue;
            if (Node* node = grid->GetNodeFromWorldPosition(c.character->transform().position())) {
                // emplace keeps the first entry for a cell, so with two characters on one cell the
                // earlier one is drawn; the player, being first, wins over the others.
                standing.emplace(std::make_pair(node->x, node->y), c.letter);
                inPlay(node->y);
            }
        }
        // One mark per cell, by priority: 'x' for the lock highlight, '+' for the walk highlight,
        // '$' for an active prop, then '.' or '#' for walkable or not. A highlight with another
        // sprite falls through to the later marks.
        auto cellMark = [](const Node& node) -> char {
            const GridCell* cell = node.gridCell.get();
            if (cell) {
                const engine::SpriteRenderer* highlight = cell->spriteRenderer.get();
                if (highlight && highlight->gameObject()->activeSelf()) {
                    if (highlight->sprite() == cell->lockSprite) return 'x';
                    if (highlight->sprite() == cell->walkSprite) return '+';
                }
                if (cell->isActivePropActive) return '$';
            }
            return node.walkable ? '.' : '#';
        };
        for (const auto& column : grid->grid) {
            for (const Node& node : column) {
                char mark = cellMark(node);
                // Highlighted cells and props widen the drawn rows too, so they show even far from
                // the characters.
                if (mark == 'x' || mark == '+' || mark == '$') inPlay(node.y);
            }
        }
        if (highest >= 0) {
            // One row of margin on each side, kept inside the grid. With height 10 and rows 3 to 5
            // in play, rows 6 down to 2 are drawn.
            int top = std::min(grid->height - 1, highest + 1);
            int bottom = std::max(0, lowest - 1);
            out += "   ";
            // Only the last digit of the column number is printed, so that each column stays one
            // character wide: column 12 shows as 2. The three spaces before it match the row
            // label's width.
            for (int x = 0; x < grid->width; ++x) out += static_cast<char>('0' + x % 10);
            out += "\n";
            // Rows run from high y to low, which puts larger y at the top.
            for (int y = top; y >= bottom; --y) {
                out += fmt::format("{:>2} ", y);
                for (int x = 0; x < grid->width; ++x) {
                    auto it = standing.find({x, y});
                    // A character's letter hides the mark of the cell it stands on.
                    out += it != standing.end() ? it->second : cellMark(grid->grid[x][y]);
                }
                out += "\n";
            }
        }
    }

    BattleController* controller = battle.battleController.get();
    const BattleStatusManager* statuses = controller ? controller->battleStatusManager.get() : nullptr;
    for (const Combatant& c : combatants) {
        // Stays in place when there is no grid or the position falls on no node.
        std::string where = "(-,-)";
        if (Node* node = grid ? grid->GetNodeFromWorldPosition(c.character->transform().position()) : nullptr)
            where = fmt::format("({},{})", node->x, node->y);
        out += fmt::format("{} {} {} HP {}/{}", c.letter, c.state->GetDisplayName(), where, c.state->currentHp,
                           c.state->maxHp);
        // Mana is shown for the player alone, whose letter is '@'.
        if (c.letter == '@') out += fmt::format(" MP {}/{}", c.state->currentMana, c.state->maxMana);
        if (c.state->isDead) out += " dead";
        // The statuses the character holds, in the order they were registered.
        if (statuses && c.state->battleCharacter) {
            for (const auto& status : statuses->battleStatusList) {
                if (status->target == c.state->battleCharacter) out += fmt::format(" {}", EnumMemberName(status->type));
            }
        }
        const CharacterUiController* ui = c.character->characterUiController.get();
        const HitLabel* label = ui ? ui->ShownLabel() : nullptr;
        const engine::Text* text = label ? label->label.get() : nullptr;
        if (text) out += fmt::format(" \"{}\"", text->text());
        out += "\n";
    }
    BattleUiController* hud = controller ? controller->battleUiController.get() : nullptr;
    const BattleBarWidget* bar = hud ? hud->battleBarWidget.get() : nullptr;
    if (battle.isBattleBegun && bar && !bar->AttackControls().empty()) out += BarLine(*bar) + "\n";
    // An armed rune takes precedence over an armed spell, so there is at most one such line. A
    // rune with id 0 or below counts as none.
    if (grid && grid->registeredGameRune && grid->registeredGameRune->id > 0) {
        out += fmt::format("armed: {}\n", grid->registeredGameRune->name);
    } else if (grid && grid->registeredGameSpell) {
        out += fmt::format("armed: {}\n", grid->registeredGameSpell->name);
    }
    // The result needs a battle that had begun; one that ended during setup prints neither word.
    if (controller && controller->isBattleEnd && battle.isBattleBegun) out += Won(battle) ? "victory\n" : "defeat\n";
    // Each part ends its own line, so the last line break is taken off here.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void BattleBoardView::Refresh() {
    MainBattleManager* battle = MainBattleManager::Instance();
    // Without a battle the board is empty, which also clears a text left from an earlier one.
    std::string board = battle ? Compose(*battle) : std::string();
    if (board != text()) SetText(std::move(board));
}

}  // namespace game
