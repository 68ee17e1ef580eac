/*
 * Cross-checks the editor's content and the server's content and returns the problems as lines of
 * text, going on after each one so that a single run shows them all. ValidateContent builds a
 * Checker, whose constructor first gathers the ids and names that other entries may refer to. Run
 * then calls the checks, which look references up in those sets and append to one shared list. The
 * sets have to be complete before the first check, since a location may name one that comes later
 * and the lists refer to each other.
 */
#include "model/content_validator.h"

#include "model/enum_text.h"
#include "model/helper.h"
#include "world/player_collect_task.h"

#include <algorithm>
#include <set>

namespace game {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// At("locations", 3) gives locations[3], counted from 0.
std::string At(std::string_view list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

template <class E>
std::string EnumText(E value) {
    // A value without a member name is shown as its number, so it still makes a distinct key for
    // the duplicate checks.
    std::string_view name = EnumMemberName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

// A map id is two whole numbers joined by "_".
bool IsMapId(std::string_view id) {
    auto separator = id.find('_');
    // The separator needs something on both sides: "_5" and "5_" fail here, as does "55".
    if (separator == std::string_view::npos || separator == 0 || separator + 1 == id.size()) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // Only the first "_" is exempt from the digit test, so "1_2_3" and "-1_2" fail while
        // "12_3" passes.
        if (i != separator && (id[i] < '0' || id[i] > '9')) return false;
    }
    return true;
}

// A directional pattern is laid out around its caster's cell: that cell, the centre, is marked 2
// (never hit), and only odd sides keep it the centre whichever way the caster faces.
bool IsCentredOnTheCaster(const std::vector<std::vector<int>>& range) {
    std::vector<std::vector<int>> pattern = Helper::ConvertListTo2DArray(range);
    // An even side has no middle cell: with 5 rows index 2 has two rows on either side, with 4 it
    // has two before and one after. An empty first row counts as even, so it is turned away before
    // the indexing below.
    if (pattern.empty() || pattern.size() % 2 == 0 || pattern.front().size() % 2 == 0) return false;
    return pattern[pattern.size() / 2][pattern.front().size() / 2] == 2;
}

// Serves one run over one pair of contents. It keeps references to both, so they must outlive it,
// and it changes neither.
class Checker {
public:
    Checker(const EditorContent& content, const ServerContent& server) : content_(content), server_(server) {
        for (const auto& item : server.items) {
            // Null entries are passed over in silence while gathering; the check that walks the
            // same list reports them with their index.
            if (!item) continue;
            itemIds_.insert(item->id);
            // Item names are folded to lower case here and again in Item, so references to items
            // ignore ASCII case. Monster, location and merchant names are kept as written and must
            // match exactly.
            itemNames_.insert(AsciiToLower(item->name));
        }
        for (const auto& monster : server.monsters) {
            if (monster) monsterNames_.insert(monster->name);
        }
        for (const auto& spell : server.spells) {
            if (!spell) continue;
            // A rune may name its spell by either of the two, so both go into one set.
            spellKeys_.insert(spell->spellName);
            spellKeys_.insert(spell->name);
        }
        for (const auto& quest : content.Quests()) questIds_.insert(quest->id);
        for (const auto& location : content.locations) {
            if (location) locationNames_.insert(location->locationName);
        }
        for (const auto& crafting : content.craftingTemplates) {
            // Crafting templates are known by the id of their item, which is what the tools of an
            // expedition group refer to.
            if (crafting) craftingItemIds_.insert(crafting->itemId);
        }
        for (const auto& merchant : content.merchants.merchants) {
            if (merchant) merchantNames_.insert(merchant->npcName);
        }
    }

    std::vector<std::string> Run() {
        // Problems met while loading come first, ahead of those found here.
        for (const std::string& problem : content_.loadProblems) problems_.push_back(problem);
        CheckServerContent();
        CheckLocations();
        CheckCrafting();
        CheckHuntingTasks();
        CheckCollectTaskRewards();
        CheckMerchants();
        CheckTokenStore();
        CheckAssets();
        CheckClasses();
        CheckModelsAndRaces();
        CheckItemScripts();
        CheckRigSprites();
        CheckPreviewGear();
        // A member is not moved by a plain return, so the move is written out. It leaves problems_
        // without its lines, which is why Run serves once.
        return std::move(problems_);
    }

private:
    // The one place where the checks add a problem, so their lines share a form, such as
    // "locations[2]: empty entry".
    void Add(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

    void Item(const std::string& where, std::string_view name) {
        if (!itemNames_.contains(AsciiToLower(name))) Add(where, "unknown item " + Quoted(name));
    }
    void ItemId(const std::string& where, int id) {
        if (!itemIds_.contains(id)) Add(where, "unknown item id " + std::to_string(id));
    }
    void Monster(const std::string& where, std::string_view name) {
        if (!monsterNames_.contains(std::string(name))) Add(where, "unknown monster " + Quoted(name));
    }
    // Answers true after reporting, so a caller can skip the entry in the same statement, before
    // anything is read through the pointer. Taking void* lets one method serve every entry type.
    bool Null(const std::string& where, const void* entry) {
        if (entry) return false;
        Add(where, "empty entry");
        return true;
    }

    // Reports each key met a second time once.
    class Duplicates {
    public:
        Duplicates(Checker& checker, std::string where) : checker_(checker), where_(std::move(where)) {}
        void Key(const std::string& key, const std::string& shown) {
            // The first insert fails from the second meeting on, the second insert from the third
            // on. A key met three times is therefore reported once, at its second meeting. `key`
            // decides what is equal, `shown` is what the line prints.
            if (!seen_.insert(key).second && reported_.insert(key).second) {
                checker_.Add(where_, "duplicate key " + shown + " (the first is used)");
            }
        }

    private:
        Checker& checker_;
        std::string where_;
        std::set<std::string> seen_;
        std::set<std::string> reported_;
    };

    void CheckServerContent() {
        // Ids and names have trackers of their own, so an item named "5" does not clash with the
        // item of id 5.
        Duplicates ids(*this, "items.json"), names(*this, "items.json");
        for (size_t i = 0; i < server_.items.size(); ++i) {
            const auto& item = server_.items[i];
            if (Null(At("items.json", i), item.get())) continue;
            ids.Key(std::to_string(item->id), "id " + std::to_string(item->id));
            // The lower-case key makes two names that differ only in case duplicates, in line with
            // the lookup by name.
            names.Key(AsciiToLower(item->name), "name " + Quoted(item->name));
            // An empty name means the item refers to no spell.
            if (!item->runeSpellName.empty() && !spellKeys_.contains(item->runeSpellName)) {
                Add("items.json " + Quoted(item->name), "unknown spell " + Quoted(item->runeSpellName));
            }
        }
        Duplicates monsterNames(*this, "monsters.json");
        // Gathered in this method because monsters are compared with them nowhere else. Both
        // comparisons are by exact text.
        std::set<std::string> races, models;
        for (const MonsterRaceConfig& race : content_.monsterRaces) races.insert(race.race);
        for (const AssetKeyEntry& entry : content_.monsterModels) models.insert(entry.key);
        for (size_t i = 0; i < server_.monsters.size(); ++i) {
            const auto& monster = server_.monsters[i];
            if (Null(At("monsters.json", i), monster.get())) continue;
            monsterNames.Key(monster->name, Quoted(monster->name));
            const std::string where = "monsters.json " + Quoted(monster->name);
            // Loot refers to items by id, while summons refer to monsters by name.
            for (const MonsterLoot& loot : monster->loot) ItemId(where + " loot", loot.id);
            for (const MonsterSummon& summon : monster->summons) Monster(where + " summons", summon.name);
            if (!races.contains(monster->race)) Add(where, "race " + Quoted(monster->race) + " has no race entry");
            // Looks from the monster to its model; CheckModelsAndRaces looks the other way, from
            // the model's key to a monster.
            if (!models.contains(monster->name)) Add(where, "no model in monster_models");
        }
        Duplicates spellNames(*this, "spells.json"), spellKeys(*this, "spells.json");
        for (size_t i = 0; i < server_.spells.size(); ++i) {
            const auto& spell = server_.spells[i];
            if (Null(At("spells.json", i), spell.get())) continue;
            spellNames.Key("name:" + spell->name, "name " + Quoted(spell->name));
            // Spells without a spellName are left out, or the second of them would be reported as
            // a duplicate of the first.
            if (!spell->spellName.empty()) spellKeys.Key("spellName:" + spell->spellName, "spellName " + Quoted(spell->spellName));
            if (spell->type == "DIRECTION" && !IsCentredOnTheCaster(spell->range))
                Add("spells.json " + Quoted(spell->name),
                    "a directional pattern needs an odd number of rows and of columns and 2 at its centre");
        }
    }

    void CheckLocations() {
        const auto& locations = content_.locations;
        // An empty list passes, and a null first entry is left to the loop below, so this test
        // reports a wrong name and nothing else.
        if (!locations.empty() && locations[0] && locations[0]->locationName != "Guild Castle") {
            Add("locations[0]", "the first location must be \"Guild Castle\", not " + Quoted(locations[0]->locationName));
        }
        // These live outside the loop, so names, map ids and quest ids must be unique over all
        // locations and not just within one.
        Duplicates names(*this, "locations"), groupIds(*this, "locations"), questIds(*this, "locations");
        for (size_t i = 0; i < locations.size(); ++i) {
            const auto& location = locations[i];
            if (Null(At("locations", i), location.get())) continue;
            const std::string where = At("locations", i) + " " + Quoted(location->locationName);
            names.Key(location->locationName, "location " + Quoted(location->locationName));
            // An empty key means no neighbour on that side. The loop runs over the addresses of
            // the two fields, so comparing the address tells which label to print.
            for (const std::string* key : {&location->nextTemplateKey, &location->prevTemplateKey}) {
                if (!key->empty() && !locationNames_.contains(*key)) {
                    Add(where, std::string(key == &location->nextTemplateKey ? "nextTemplate" : "prevTemplate") +
                                   " names no location: " + Quoted(*key));
                }
            }
            for (int quest : location->requiredQuestKeys) {
                // questIds_ covers the quests of the whole content, so a location may require a
                // quest that belongs to another one.
                if (!questIds_.contains(quest)) Add(where, "requiredQuests names no quest: " + std::to_string(quest));
            }
            const WorldDungeonTemplate& dungeon = location->worldDungeonTemplate;
            for (const std::string& monster : dungeon.monsters) Monster(where + " worldDungeonTemplate", monster);
            for (const WorldDungeonItemReward& reward : dungeon.rewards) Item(where + " worldDungeonTemplate", reward.itemName);
            for (size_t g = 0; g < location->expeditionGroupTemplates.size(); ++g) {
                const auto& group = location->expeditionGroupTemplates[g];
                if (Null(where + " " + At("expeditionGroupTemplates", g), group.get())) continue;
                groupIds.Key(group->uniqId, "map id " + Quoted(group->uniqId));
                CheckGroup(where + " group " + Quoted(group->uniqId), *group, questIds);
            }
        }
    }

    // Checks one group with `where` as the prefix of its problems. The caller owns `questIds` and
    // passes the same tracker for every group, which is how a quest id used in two groups is
    // found.
    void CheckGroup(const std::string& where, const ExpeditionGroupTemplate& group, Duplicates& questIds) {
        if (!IsMapId(group.uniqId)) Add(where, "malformed map id (two whole numbers joined by \"_\")");
        bool anyMonster = false;
        for (const auto& expedition : group.expeditionTemplates) {
            if (Null(where + " expeditionTemplates", expedition.get())) continue;
            for (const ExpeditionMonster& monster : expedition->possibleMonsters) {
                // Set before the name is looked up: a group whose one monster is unknown gets the
                // line about the name and not also the one about having none. The flag covers the
                // group, so a single expedition may be empty if another lists a monster.
                anyMonster = true;
                Monster(where, monster.monsterName);
            }
        }
        if (!anyMonster) Add(where, "lists no possible monster");
        for (const ExpeditionRequires& tool : group.expeditionRequires) {
            if (!craftingItemIds_.contains(tool.craftingTemplateKey)) {
                Add(where, "craftingTemplate names no crafting template: " + std::to_string(tool.craftingTemplateKey));
            }
        }
        for (const ExpeditionTreasureEntity& treasure : group.treasures) Item(where + " treasures", treasure.itemName);
        // Boss names are looked up only for a boss stage; otherwise those fields may hold
        // anything.
        if (group.bossStage.isBossStage) {
            Monster(where + " bossStage", group.bossStage.bossName);
            for (const std::string& monster : group.bossStage.monsters) Monster(where + " bossStage", monster);
        }
        // A group without a quest is valid, so a null pointer here is no problem to report.
        if (const auto& quest = group.questChest) {
            const std::string questWhere = where + " quest " + std::to_string(quest->id);
            questIds.Key(std::to_string(quest->id), "quest id " + std::to_string(quest->id));
            for (size_t s = 0; s < quest->stages.size(); ++s) {
                const ExpeditionQuestStage& stage = quest->stages[s];
                // Stages count from 1 in list order. If stages[2] says 2, the line reads
                // "stages[2] has stageIndex 2, expected 3", so a gap, a repeat or a swap shows up.
                if (stage.stageIndex != static_cast<int>(s) + 1) {
                    Add(questWhere, At("stages", s) + " has stageIndex " + std::to_string(stage.stageIndex) +
                                        ", expected " + std::to_string(s + 1));
                }
                for (const std::string& monster : stage.monsterNames) Monster(questWhere, monster);
            }
            for (const ExpeditionQuestReward& reward : quest->rewards) Item(questWhere + " rewards", reward.itemName);
        }
    }

    void CheckCrafting() {
        Duplicates items(*this, "crafting_templates");
        for (size_t i = 0; i < content_.craftingTemplates.size(); ++i) {
            const auto& crafting = content_.craftingTemplates[i];
            const std::string where = At("crafting_templates", i);
            if (Null(where, crafting.get())) continue;
            // The id must exist among the server's items, and below it may head only one template.
            ItemId(where, crafting->itemId);
            items.Key(std::to_string(crafting->itemId), "item id " + std::to_string(crafting->itemId));
        }
        Duplicates recipes(*this, "crafting_recipes");
        for (size_t i = 0; i < content_.craftingRecipes.size(); ++i) {
            const auto& recipe = content_.craftingRecipes[i];
            const std::string where = At("crafting_recipes", i);
            if (Null(where, recipe.get())) continue;
            recipes.Key(std::to_string(recipe->itemId), "item id " + std::to_string(recipe->itemId));
            ItemId(where, recipe->itemId);
            // The set of ids cannot tell what kind of item it is, so the item itself is searched
            // for. The first one with the id decides. An unknown id has already been reported
            // above and finds nothing here.
            for (const auto& item : server_.items) {
                if (item && item->id == recipe->itemId) {
                    if (!item->IsCraftingRecipe()) Add(where, "item " + Quoted(item->name) + " is not a crafting recipe");
                    break;
                }
            }
            for (const PlayerCollectItem& item : recipe->collectItems) Item(where + " collectItems", item.itemName);
            for (const PlayerCollectItem& item : recipe->rewards) Item(where + " rewards", item.itemName);
        }
    }

    void CheckHuntingTasks() {
        Duplicates ids(*this, "hunting_tasks");
        for (size_t i = 0; i < content_.huntingTasks.size(); ++i) {
            const auto& task = content_.huntingTasks[i];
            const std::string where = At("hunting_tasks", i);
            if (Null(where, task.get())) continue;
            ids.Key(std::to_string(task->id), "id " + std::to_string(task->id));
            // Both the monster to hunt and the reward items are given by name, the monster's
            // compared with case and the items' without.
            Monster(where, task->monsterName);
            for (const HuntingTaskItemReward& reward : task->itemRewards) Item(where + " itemRewards", reward.itemName);
        }
    }

    // The collect-items task pays with these names; without them every offer would pay no items.
    void CheckCollectTaskRewards() {
        // These names are built into the code and not read from content, so an item renamed or
        // removed in items.json is noticed here.
        for (const char* name : PlayerCollectTask::kRewardCandidates) Item("collect-items task rewards", name);
    }

    void CheckTokenStore() {
        const auto& cards = content_.tokenStore;
        // The cards are held by value, so there is no null entry to test for.
        for (size_t i = 0; i < cards.size(); ++i) ItemId(At("tokenStore", i), cards[i].gameItemId);
    }

    void CheckMerchants() {
        Duplicates names(*this, "merchants");
        const auto& merchants = content_.merchants.merchants;
        for (size_t i = 0; i < merchants.size(); ++i) {
            const auto& merchant = merchants[i];
            if (Null(At("merchants", i), merchant.get())) continue;
            const std::string where = "merchants " + Quoted(merchant->npcName);
            names.Key(merchant->npcName, Quoted(merchant->npcName));
            // Compares just the lengths: three names and two prices give "3 goods but 2 prices".
            // The names are still looked up afterwards.
            if (merchant->sellingItemNames.size() != merchant->sellingItemsPrice.size()) {
                Add(where, std::to_string(merchant->sellingItemNames.size()) + " goods but " +
                               std::to_string(merchant->sellingItemsPrice.size()) + " prices");
            }
            for (const std::string& name : merchant->sellingItemNames) Item(where, name);
        }
        Duplicates keys(*this, "multiMerchants");
        const auto& multiMerchants = content_.merchants.multiMerchants;
        for (size_t i = 0; i < multiMerchants.size(); ++i) {
            const auto& multiMerchant = multiMerchants[i];
            if (Null(At("multiMerchants", i), multiMerchant.get())) continue;
            keys.Key(multiMerchant->key, Quoted(multiMerchant->key));
            for (const MultiMerchantEntity& entity : multiMerchant->entities) {
                // Entities point to merchants by npcName. The set was filled from the whole
                // merchant list, so the order of the entries does not matter.
                if (!merchantNames_.contains(entity.merchantsTemplateKey)) {
                    Add("multiMerchants " + Quoted(multiMerchant->key),
                        "template names no merchant: " + Quoted(entity.merchantsTemplateKey));
                }
            }
        }
    }

    void CheckAssets() {
        const AssetsDatabaseContent& assets = content_.assets;
        Duplicates guilds(*this, "assets_database guildAssets");
        // The enum's text is both the key compared and the text shown.
        for (const GuildAsset& asset : assets.guildAssets) guilds.Key(EnumText(asset.guild), EnumText(asset.guild));
        Duplicates wars(*this, "assets_database guildWarAssets");
        for (const GuildWarAsset& asset : assets.guildWarAssets) wars.Key(EnumText(asset.type), EnumText(asset.type));
        Duplicates tasks(*this, "assets_database dailyTaskTemplates");
        for (size_t i = 0; i < assets.dailyTaskTemplates.size(); ++i) {
            const auto& task = assets.dailyTaskTemplates[i];
            const std::string where = "assets_database " + At("dailyTaskTemplates", i);
            if (Null(where, task.get())) continue;
            tasks.Key(EnumText(task->type), EnumText(task->type));
            for (const DailyTaskReward& reward : task->dailyTaskRewards) Item(where, reward.itemName);
        }
        // The template may be absent, which is not reported.
        if (assets.worldPvpRewardsTemplate) {
            for (const WorldPvpReward& reward : assets.worldPvpRewardsTemplate->rewards) {
                Item("assets_database worldPvpRewardsTemplate", reward.itemName);
            }
        }
    }

    void CheckClasses() {
        Duplicates profs(*this, "character_classes");
        for (size_t i = 0; i < content_.characterClasses.size(); ++i) {
            const auto& characterClass = content_.characterClasses[i];
            if (Null(At("character_classes", i), characterClass.get())) continue;
            // Two classes for one profession are a problem; a profession without a class is not
            // looked for here.
            profs.Key(EnumText(characterClass->characterProf), EnumText(characterClass->characterProf));
        }
    }

    void CheckModelsAndRaces() {
        Duplicates prefabReferences(*this, "monster_model_prefabs");
        // Filled completely before the models are read, because each model entry must find its
        // prefab in it.
        std::set<std::string> prefabs;
        for (const MonsterModelTemplate& prefab : content_.monsterModelPrefabs) {
            prefabReferences.Key(prefab.assetReference, Quoted(prefab.assetReference));
            prefabs.insert(prefab.assetReference);
        }
        Duplicates models(*this, "monster_models");
        for (const AssetKeyEntry& entry : content_.monsterModels) {
            models.Key(entry.key, Quoted(entry.key));
            // Keys accepted by IsCharacterKey are not expected among the monsters. They go on to
            // the prefab test like the rest.
            if (!AssetKeyMap::IsCharacterKey(entry.key)) Monster("monster_models", entry.key);
            if (!prefabs.contains(entry.assetReference)) {
                Add("monster_models " + Quoted(entry.key),
                    "no prefab " + Quoted(entry.assetReference) + " in monster_model_prefabs");
            }
        }
        Duplicates races(*this, "monster_races");
        for (const MonsterRaceConfig& race : content_.monsterRaces) races.Key(race.race, Quoted(race.race));
    }

    void CheckItemScripts() {
        const auto& kinds = ItemUseScriptKinds();
        for (const ItemUseScriptEntry& entry : content_.itemScripts.onAfterItemUseScripts) {
            const std::string where = "item_scripts " + Quoted(entry.itemName);
            Item(where, entry.itemName);
            // Script names are compared by exact text with the list of known kinds, and an unknown
            // item and an unknown script on one entry give two lines.
            if (std::find(kinds.begin(), kinds.end(), entry.script) == kinds.end()) {
                Add(where, "unknown script " + Quoted(entry.script));
            }
        }
        Duplicates shards(*this, "item_scripts partyShardItemScripts");
        for (const PartyShardItemScript& shard : content_.itemScripts.partyShardItemScripts) {
            const std::string where = "item_scripts party shard " + std::to_string(shard.itemId);
            shards.Key(std::to_string(shard.itemId), "item id " + std::to_string(shard.itemId));
            ItemId(where, shard.itemId);
            // The shard's own item is referred to by id, the monsters it may bring by name.
            for (const PossibleMonster& monster : shard.possibleMonsters) Monster(where, monster.monsterName);
        }
    }

    void CheckRigSprites() {
        const CharacterRigSpriteNames& sprites = content_.characterRigSprites;
        // The slot choice below picks from this array by position, from armor at 0 to shield at 5.
        // A new list belongs at the end, or those indexes must change with it; hair is tested for
        // duplicates only.
        const std::pair<const char*, const std::vector<std::string>*> lists[] = {
            {"armor", &sprites.armor}, {"meleeWeapon1H", &sprites.meleeWeapon1H},
            {"meleeWeapon2H", &sprites.meleeWeapon2H}, {"bow", &sprites.bow},
            {"crossbow", &sprites.crossbow}, {"shield", &sprites.shield}, {"hair", &sprites.hair},
        };
        for (const auto& [name, list] : lists) {
            // A fresh tracker for each list: a sprite may stand in two lists, but not twice in
            // one.
            Duplicates duplicates(*this, std::string("character_rig_sprites ") + name);
            for (const std::string& sprite : *list) duplicates.Key(sprite, Quoted(sprite));
        }
        // The rig part an item is drawn on, as the character avatar picks it.
        for (const auto& item : server_.items) {
            if (!item) continue;
            // Stays null for slots that no list covers, and such items are skipped.
            const std::pair<const char*, const std::vector<std::string>*>* list = nullptr;
            switch (item->slotTypeEnum) {
                case SlotType::Head:
                case SlotType::Body: list = &lists[0]; break;
                // A one-handed item that is no equipment has no sprite to look for.
                case SlotType::OneHanded: list = item->IsEqItem() ? &lists[1] : nullptr; break;
                case SlotType::TwoHanded:
                    // Two-handed weapons split by type: anything but distance uses the melee list,
                    // and a distance weapon goes to crossbow when its name contains that word in
                    // lower case, else to bow.
                    if (item->weaponTypeEnum != WeaponType::Distance) list = &lists[2];
                    else list = item->name.find("crossbow") != std::string::npos ? &lists[4] : &lists[3];
                    break;
                case SlotType::Shield: list = &lists[5]; break;
                default: break;
            }
            if (!list) continue;
            const auto& names = *list->second;
            // The sprite name must match exactly. The line names the list that was searched, so an
            // item in the wrong slot can be told from a missing sprite.
            if (std::find(names.begin(), names.end(), item->spriteName) == names.end()) {
                Add("items.json " + Quoted(item->name),
                    "sprite " + Quoted(item->spriteName) + " is not in the rig's " + list->first + " list");
            }
        }
    }

    void CheckPreviewGear() {
        Duplicates profs(*this, "class_preview_gear");
        for (const CharacterCreatePreviewClassEqEntity& gear : content_.classPreviewGear) {
            const std::string prof = EnumText(gear.characterProf);
            profs.Key(prof, prof);
            // An empty name means the class shows nothing in that place. The rest are looked up
            // like other item names, without regard to ASCII case.
            for (const std::string* name : {&gear.weapon, &gear.shield, &gear.armor, &gear.bow}) {
                if (!name->empty()) Item("class_preview_gear " + prof, *name);
            }
        }
    }

    const EditorContent& content_;
    const ServerContent& server_;
    std::set<int> itemIds_;
    // In lower case; look up with a name folded the same way.
    std::set<std::string> itemNames_;
    std::set<std::string> monsterNames_;
    // Holds both the spellName and the name of each spell.
    std::set<std::string> spellKeys_;
    std::set<int> questIds_;
    std::set<std::string> locationNames_;
    std::set<int> craftingItemIds_;
    std::set<std::string> merchantNames_;
    // In the order found, which is the order of the calls in Run.
    std::vector<std::string> problems_;
};

}  // namespace

// The Checker lives for this one expression. The returned list owns its text, so it stays valid
// after both contents are gone; an empty list means no check found a problem.
std::vector<std::string> ValidateContent(const EditorContent& content, const ServerContent& server) {
    return Checker(content, server).Run();
}

}  // namespace game
