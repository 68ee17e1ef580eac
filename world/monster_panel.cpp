/*
 * Builds a monster's information panel and fills it. MonsterPanelPrefab creates the widgets once
 * and keeps references to them; SetInfo then writes a monster's values into those same widgets, so
 * a later call replaces what an earlier one wrote. SetInfo stores the record in currentMonsterData
 * before anything else, because RenderEncounterLocations takes the monster from there and not from
 * a parameter. The prefab fixes how many badges and location rows exist, and data beyond them is
 * not shown.
 */
#include "world/monster_panel.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "economy/loot_widget.h"
#include "economy/rarity_chance_badge_widget.h"
#include "engine/core/game_object.h"
#include "model/item_database.h"
#include "model/player_item.h"
#include "model/rarity.h"
#include "model/rarity_static.h"
#include "ui/build_panel.h"
#include "ui/monster_avatar.h"
#include "ui/ui_inventory_item.h"
#include "world/monster_encounter_location_widget.h"
#include "world/swipe_world_database.h"

namespace game {

namespace {

// An unset label is skipped, so a panel built without one of its texts can still be filled.
void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* t = label.get()) t->SetText(std::move(text));
}

}  // namespace

// Works on a whole number of tenths, so the rounding happens once and carries into the integer
// part: 1960 gives 20 tenths and "2%", 1549 gives 15 and "1.5%", 49 gives 0 and "0%".
std::string MonsterPanel::LootChanceText(int chance) {
    // Tenths of a percent, halves away from zero.
    const long long tenths = std::llround(chance / 100.0);
    const long long whole = tenths / 10;
    const long long decimal = std::llabs(tenths % 10);
    // Integer division drops the sign when the whole part is 0, so it is put back by hand: -50
    // rounds to -1 tenth, which is whole 0 and decimal 1, and reads "-0.1%".
    std::string text = (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (decimal != 0) text += "." + std::to_string(decimal);
    return text + "%";
}

void MonsterPanel::SetInfo(std::shared_ptr<const MonsterData> monsterData) {
    currentMonsterData = std::move(monsterData);
    if (auto* avatar = monsterAvatar.get())
        avatar->SetInfo(currentMonsterData, engine::Vector3::Zero(), 0, &MonsterAvatar::DrawOverPanel);
    // The raw pointer stays valid because currentMonsterData shares ownership of the record. The
    // avatar has already been handed the same record, even an empty one; on an empty one the texts
    // stay as they were and Open is not reached.
    const MonsterData* monster = currentMonsterData.get();
    // Nothing to describe: the panel would show the last monster's numbers under no model.
    if (monster == nullptr) return;
    Write(nameText, monster->name);
    Write(voicesText, "");
    Write(physicalDefText, std::to_string(monster->armor));
    const float power = monster->GetMonsterPowerScore();
    Write(monsterPowerText, fmt::format("{}", power));

    // Counts the badges used, not the rarities seen: Common is passed over without using one, so
    // the first other rarity lands in badge 0.
    size_t badge = 0;
    for (const auto& [rarity, chance] : RarityStatic::GetRarityChances(power)) {
        if (rarity == Rarity::Common) continue;
        if (badge >= rarityChanceBadgeWidgets.size()) break;
        if (auto* b = rarityChanceBadgeWidgets[badge].get()) b->SetInfo(static_cast<int>(rarity), chance);
        ++badge;
    }

    std::string voices;
    for (const std::string& voice : monster->voices) voices += voice + "\n";
    Write(voicesText, voices);
    Write(expText, std::to_string(monster->exp));
    Write(hpText, std::to_string(monster->hp));

    // An entry whose item the item file lacks keeps its place as an empty slot.
    const ItemDatabase* items = ItemDatabase::Instance();
    // Runs parallel to monster->loot: entry i here belongs to loot entry i. The labelling loop
    // below relies on that, so an unknown item must push a null and not be left out, or later
    // slots would get another item's chance and amount.
    std::vector<std::shared_ptr<PlayerItem>> stacks;
    for (const MonsterLoot& loot : monster->loot) {
        auto item = items != nullptr ? items->GetItemById(loot.id) : nullptr;
        if (item == nullptr) {
            stacks.push_back(nullptr);
            continue;
        }
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(std::move(item));
        stack->qty = 1;
        stacks.push_back(std::move(stack));
    }
    if (auto* row = lootWidget.get()) {
        row->SetInfo(stacks, true);
        // Labels are set after the row has received its stacks, and the index is held within both
        // lists because the row may have more or fewer slots than the monster has loot.
        for (size_t i = 0; i < row->lootSlots.size() && i < stacks.size(); ++i) {
            auto* slot = row->lootSlots[i].get();
            if (slot == nullptr || stacks[i] == nullptr) continue;
            const MonsterLoot& loot = monster->loot[i];
            slot->SetSecondaryLabel(LootChanceText(loot.chance));
            // The amount is a range only when more than one can drop: a countMax of 5 reads "1-5",
            // a countMax of 1 reads "1".
            slot->SetCustomAmountText(loot.countMax > 1 ? fmt::format("1-{0}", loot.countMax)
                                                        : std::to_string(loot.countMax));
        }
    }

    std::string immunities;
    // The separator goes before each entry but the first, so none trails at the end.
    for (const std::string& immunity : monster->immunities) immunities += (immunities.empty() ? "" : ", ") + immunity;
    Write(immunitiesText, monster->immunities.empty() ? std::string("---") : immunities);

    RenderEncounterLocations();
    Open();
}

// Hides every row first, so rows left from a previous monster do not remain when the new one is
// met in fewer places, or when the world database or the monster is absent.
void MonsterPanel::RenderEncounterLocations() {
    for (const auto& row : locationWidgets)
        if (auto* r = row.get()) r->gameObject()->SetActive(false);
    const SwipeWorldDatabase* world = SwipeWorldDatabase::Instance();
    if (world == nullptr || currentMonsterData == nullptr) return;
    const std::string& name = currentMonsterData->name;
    size_t shown = 0;
    for (const auto& location : world->templates) {
        if (shown >= locationWidgets.size()) break;
        if (location == nullptr) continue;
        // One flag per location: a monster listed in several groups or expeditions of the same
        // location still takes a single row. The match is by monster name.
        bool met = false;
        for (const auto& group : location->expeditionGroupTemplates) {
            if (group == nullptr) continue;
            for (const auto& expedition : group->expeditionTemplates) {
                if (expedition == nullptr) continue;
                for (const ExpeditionMonster& possible : expedition->possibleMonsters)
                    if (possible.monsterName == name) met = true;
            }
        }
        if (!met) continue;
        if (auto* row = locationWidgets[shown].get()) {
            row->SetInfo(location->locationName, location->IsLocked());
            row->gameObject()->SetActive(true);
        }
        // Advances even when the row's reference is empty, so that location's place is used up and
        // not passed to the next one.
        ++shown;
    }
}

MonsterPanel* MonsterPanelPrefab(engine::GameObject* parent, const std::string& name, int lootSlots, int locationRows) {
    auto* panel = BuildPanel<MonsterPanel>(parent, name);
    // The avatar, texts, badges, loot and location rows all go under the scroll area's content, in
    // the order they are created here.
    engine::GameObject* content = panel->scrollRect->content.get();
    panel->monsterAvatar = MonsterAvatarPrefab(content)->GetComponent<MonsterAvatar>();
    auto text = [content](const char* field) {
        return engine::GameObject::Create(field, content)->AddComponent<engine::Text>();
    };
    panel->nameText = text("nameText");
    panel->voicesText = text("voicesText");
    panel->expText = text("expText");
    panel->hpText = text("hpText");
    panel->physicalDefText = text("physicalDefText");
    panel->monsterPowerText = text("monsterPowerText");
    // The badges are stored in this order, and SetInfo fills them from index 0 with the rarities
    // other than Common.
    for (Rarity rarity : {Rarity::Uncommon, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythic}) {
        const std::string badge = "rarityChanceBadgeWidgets" + std::to_string(static_cast<int>(rarity) - 1);
        panel->rarityChanceBadgeWidgets.emplace_back(
            RarityChanceBadgeWidgetPrefab(content, badge)->GetComponent<RarityChanceBadgeWidget>());
    }
    auto* loot = LootWidgetPrefab(content, "lootWidget", lootSlots);
    // A preview: nothing here is taken.
    if (auto* takeAll = loot->Find("TryToTakeAll")) takeAll->SetActive(false);
    panel->lootWidget = loot->GetComponent<LootWidget>();
    panel->immunitiesText = text("immunitiesText");
    for (int i = 0; i < locationRows; ++i)
        panel->locationWidgets.emplace_back(
            MonsterEncounterLocationWidgetPrefab(content, "locationWidgets" + std::to_string(i)));
    return panel;
}

}  // namespace game
