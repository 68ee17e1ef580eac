/*
 * Previews a world dungeon and passes the wish to join on to the WorldDungeonManager. SetInfo
 * checks the level, stores the template, fills the monster avatars and the loot row, and opens the
 * popup last. The prefab function sizes both rows in advance, because SetInfo only fills slots
 * that exist and adds none.
 */
#include "world/popup_world_dungeon.h"

#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/editor_content.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "ui/monster_avatar.h"
#include "world/world_dungeon_manager.h"

#include <algorithm>
#include <memory>

namespace game {

void PopupWorldDungeon::SetInfo(const WorldDungeonTemplate& worldDungeonTemplate) {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    // Tested before anything is stored or redrawn, so a refused call leaves the previous preview
    // as it was. Level 5 is refused and level 6 passes; having no character is answered with the
    // same toast.
    if (!own || own->GetCurrentLevel() < MinLevel) {
        player_feedback::Toast(LevelText, NotificationType::Warning);
        return;
    }
    currentWorldDungeonTemplate = worldDungeonTemplate;
    // All avatars are switched off first. After a dungeon with three monsters, one with a single
    // monster would otherwise still show the second and third of the old one.
    for (const auto& ref : monsterAvatars)
        if (auto* avatar = ref.get()) avatar->gameObject()->SetActive(false);
    const MonsterDatabase* monsters = MonsterDatabase::Instance();
    // A monster keeps the slot of its position in the template. If the second of three is unknown,
    // slots 0 and 2 are shown and slot 1 stays hidden. Monsters beyond the last avatar are
    // dropped.
    for (size_t i = 0; i < worldDungeonTemplate.monsters.size() && i < monsterAvatars.size(); ++i) {
        auto monster = monsters ? monsters->GetMonsterByName(worldDungeonTemplate.monsters[i]) : nullptr;
        auto* avatar = monsterAvatars[i].get();
        if (!monster) {
            engine::Log::Warning("World dungeon monster " + worldDungeonTemplate.monsters[i] + " is not in the monster database");
            continue;
        }
        if (!avatar) continue;
        avatar->gameObject()->SetActive(true);
        avatar->SetInfo(monster);
    }

    std::vector<std::shared_ptr<PlayerItem>> stacks;
    const ItemDatabase* items = ItemDatabase::Instance();
    // Unlike the monsters, rewards close up: an unknown item is skipped and the next one takes its
    // place in the row.
    for (const WorldDungeonItemReward& reward : worldDungeonTemplate.rewards) {
        auto item = items ? items->GetItemByName(reward.itemName) : nullptr;
        if (!item) {
            engine::Log::Warning("World dungeon reward " + reward.itemName + " is not an item; not shown");
            continue;
        }
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(std::move(item));
        stack->qty = reward.qty;
        stacks.push_back(std::move(stack));
    }
    if (auto* row = lootWidget.get()) row->SetInfo(stacks, true);
    OverrideOpen();
}

// Sends no template along and repeats no level check here; the manager is asked to open the
// dungeon by its own means.
void PopupWorldDungeon::HandleJoin() {
    if (auto* manager = WorldDungeonManager::Instance()) manager->TryToOpenDungeon();
}

PopupWorldDungeon* PopupWorldDungeonPrefab(engine::GameObject* parent, int avatars, int lootSlots) {
    // Each negative count is replaced on its own, by the largest need over all locations. If one
    // location has 3 monsters and 2 rewards and another 1 and 5, the popup gets 3 avatars and 5
    // slots, enough for either.
    if (avatars < 0 || lootSlots < 0) {
        size_t mostMonsters = 0;
        size_t mostRewards = 0;
        if (auto content = EditorContent::Current()) {
            for (const auto& location : content->locations) {
                // Entries of the location list may be null and then count for nothing.
                if (!location) continue;
                mostMonsters = std::max(mostMonsters, location->worldDungeonTemplate.monsters.size());
                mostRewards = std::max(mostRewards, location->worldDungeonTemplate.rewards.size());
            }
        }
        if (avatars < 0) avatars = static_cast<int>(mostMonsters);
        if (lootSlots < 0) lootSlots = static_cast<int>(mostRewards);
    }
    auto* popup = BuildPopup<PopupWorldDungeon>(parent, "popupWorldDungeon");
    engine::GameObject* root = popup->gameObject();
    for (int i = 0; i < avatars; ++i) {
        auto* avatar = MonsterAvatarPrefab(root);
        avatar->SetName("monsterAvatars" + std::to_string(i));
        avatar->SetActive(false);
        popup->monsterAvatars.emplace_back(avatar->GetComponent<MonsterAvatar>());
    }
    auto* loot = LootWidgetPrefab(root, "lootWidget", lootSlots);
    // A preview: nothing here is taken.
    if (auto* takeAll = loot->Find("TryToTakeAll")) takeAll->SetActive(false);
    popup->lootWidget = loot->GetComponent<LootWidget>();
    engine::Ref<PopupWorldDungeon> self(popup);
    engine::GameObject::Create("HandleJoin", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleJoin();
    });
    return popup;
}

}  // namespace game
