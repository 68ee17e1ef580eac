/*
 * Spends the character's food on each tick and turns it into HP and mana, then redraws the
 * registered bars. Outside battle the gain goes to the character, in a fight to the installed
 * callback; in a battle that is not being fought, food is still spent but nothing is gained. A
 * tick without food returns early and does not count towards the next post.
 */
#include "model/hp_mana_regen_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "model/global_variables.h"
#include "model/hp_mana_bar.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "engine/core/task.h"

namespace game {

void HpManaRegenManager::RegisterHpManaWidget(HpManaBar* widget) {
    // Null and repeated registrations are ignored.
    if (widget != nullptr && std::find(widgets_.begin(), widgets_.end(), widget) == widgets_.end())
        widgets_.push_back(widget);
}

void HpManaRegenManager::UnregisterHpManaWidget(HpManaBar* widget) {
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), widget), widgets_.end());
}

void HpManaRegenManager::RefreshProgressIcons() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr || character->feedTime <= 0) return;
    // A copy: a bar may unregister while it redraws.
    for (HpManaBar* bar : std::vector<HpManaBar*>(widgets_)) bar->ShowFeedTime(character->feedTime);
}

void HpManaRegenManager::RefreshActiveWidgets() {
    // In a battle before the fighting starts or after its result, the bars keep what they show.
    if (GlobalVariables::isInBattle && !GlobalVariables::isInBattleAndFighting) return;
    // After the return above, being in battle implies that it is being fought.
    const bool fighting = GlobalVariables::isInBattle;
    for (HpManaBar* bar : std::vector<HpManaBar*>(widgets_)) {
        if (fighting)
            bar->RefreshWithBattleState();
        else
            bar->RefreshWithPlayerCharacterState();
    }
}

void HpManaRegenManager::Tick() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    const int feed = character->feedTime;
    const std::vector<HpManaBar*> bars(widgets_);
    if (feed < 1) {
        for (HpManaBar* bar : bars) bar->HideFeedTime();
        return;
    }
    // The icon shows the food time before this tick's use.
    for (HpManaBar* bar : bars) bar->ShowFeedTime(feed);
    // A last single unit ends at 0 rather than -1 and still counts as a fed tick.
    character->feedTime = std::max(feed - kFeedPerTick, 0);
    if (!GlobalVariables::isInBattle) {
        character->IncrementCurrentHp(kHpPerTick);
        character->IncrementCurrentMana(kManaPerTick);
        RefreshActiveWidgets();
    } else if (GlobalVariables::isInBattleAndFighting) {
        if (incrementPlayerInBattle) incrementPlayerInBattle(kHpPerTick, kManaPerTick);
        RefreshActiveWidgets();
    }
    ++playerSaveStacks;
    // Nothing is posted during battles; the count starts again after them.
    if (GlobalVariables::isInBattle) {
        playerSaveStacks = 0;
    } else if (playerSaveStacks >= kTicksPerPost) {
        // Counted from a reset, the 31st fed tick outside battle posts.
        playerSaveStacks = 0;
        engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    }
}

// The product is widened first so that a large feed cannot overflow. Half seconds are cut off: 101
// units are 151 s, "2m:31s".
std::string HpManaRegenManager::CalcFeedTimeToHumanTimeString(int feed) {
    // Whole seconds; the minutes are not wrapped into hours, so a long regeneration still reads right.
    const long long seconds = static_cast<long long>(feed) * 3 / 2;
    return fmt::format("{0}m:{1:02}s", seconds / 60, seconds % 60);
}

}  // namespace game
