/*
 * Reads the game's template files from JSON, links them to each other and keeps the one content
 * object that the run shares. `LoadEditorContent` fills each member from its own file, gathers
 * failures in `loadProblems` instead of stopping, and ends with `ResolveReferences`, which turns
 * keys into shared pointers. `Current` calls it lazily and stores the result in a single slot
 * together with the folder it came from, while `SetCurrent` overwrites that slot. The lookups by
 * name scan the lists directly and do not depend on resolved references.
 */
#include "model/editor_content.h"

#include "engine/core/log.h"
#include "engine/json/on_demand_reader.h"
#include "engine/platform/resources.h"

#include <filesystem>
#include <map>
#include <optional>

namespace game {

namespace {

struct CurrentContent {
    // Null until the first load, or after `SetCurrent` was given null; either way the next
    // `Current` loads.
    std::shared_ptr<const EditorContent> content;
    // The resources folder the content was loaded from; none for content set from outside.
    std::optional<std::filesystem::path> root;
};

// The slot is a function-local static, so it is built on first use, whatever the order in which
// other statics start.
CurrentContent& CurrentSlot() {
    static CurrentContent current;
    return current;
}

// Success returns early; both kinds of failure fall through to the shared reporting at the end.
// For "merchants" without a file, the problem reads "Templates/merchants.json: not found".
template <class T>
void ReadTemplateFile(const char* name, T& out, std::vector<std::string>& problems) {
    const std::string path = std::string("Templates/") + name;
    auto text = engine::Resources::LoadText(path);
    std::string why;
    if (!text) {
        why = "not found";
    } else if (!engine::json::ReadOnDemand(*text, out, {engine::json::KeyMatch::Exact}, &why)) {
        // A failed parse may already have filled part of `out`, so it is reset and the rest of the
        // game sees an empty value rather than half a file.
        out = T{};
    } else {
        return;
    }
    std::string problem = path + ".json: " + why;
    engine::Log::Error("Editor content " + problem);
    problems.push_back(std::move(problem));
}

// The first template of each key.
template <class Key, class T, class KeyOf>
std::map<Key, std::shared_ptr<T>, std::less<>> FirstByKey(const std::vector<std::shared_ptr<T>>& list, KeyOf keyOf) {
    std::map<Key, std::shared_ptr<T>, std::less<>> byKey;
    for (const auto& item : list) {
        // `emplace` leaves an existing entry alone, which is what makes the first template of a
        // key win. Null list entries are skipped.
        if (item) byKey.emplace(keyOf(*item), item);
    }
    return byKey;
}

// Gives a null pointer for an unknown key, so callers can assign the result directly and thereby
// clear an older reference.
template <class Map, class Key>
typename Map::mapped_type Find(const Map& map, const Key& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

// Exact, case-sensitive match; the first hit wins, in line with `FirstByKey`. Null when no
// merchant has the name.
std::shared_ptr<const MerchantsTemplate> EditorContent::FindMerchantsTemplate(std::string_view npcName) const {
    for (const auto& merchant : merchants.merchants) {
        if (merchant && merchant->npcName == npcName) return merchant;
    }
    return nullptr;
}

std::shared_ptr<const MultiMerchantTemplate> EditorContent::FindMultiMerchantTemplate(std::string_view key) const {
    for (const auto& multiMerchant : merchants.multiMerchants) {
        if (multiMerchant && multiMerchant->key == key) return multiMerchant;
    }
    return nullptr;
}

// Shares the quest objects rather than copying them. Groups without a chest add nothing, and
// quests with the same id are all kept.
std::vector<std::shared_ptr<const ExpeditionQuestTemplate>> EditorContent::Quests() const {
    std::vector<std::shared_ptr<const ExpeditionQuestTemplate>> quests;
    for (const auto& location : locations) {
        if (!location) continue;
        for (const auto& group : location->expeditionGroupTemplates) {
            if (group && group->questChest) quests.push_back(group->questChest);
        }
    }
    return quests;
}

// Builds the key indexes first, then walks the templates once to fill in the pointers. It can be
// run again after the lists change, because each reference is overwritten or rebuilt.
void EditorContent::ResolveReferences() {
    auto locationsByName = FirstByKey<std::string>(locations, [](const auto& l) { return l.locationName; });
    auto craftingByItem = FirstByKey<int>(craftingTemplates, [](const auto& c) { return c.itemId; });
    auto merchantsByName = FirstByKey<std::string>(merchants.merchants, [](const auto& m) { return m.npcName; });
    std::map<int, std::shared_ptr<const ExpeditionQuestTemplate>> questsById;
    for (const auto& quest : Quests()) questsById.emplace(quest->id, quest);

    for (const auto& location : locations) {
        if (!location) continue;
        location->nextTemplate = Find(locationsByName, location->nextTemplateKey);
        location->prevTemplate = Find(locationsByName, location->prevTemplateKey);
        // Without the clearing, a second run would append the same quests again.
        location->requiredQuests.clear();
        for (int key : location->requiredQuestKeys) {
            // Unknown ids are dropped, so positions need not match `requiredQuestKeys`: keys 3 and
            // 9 with only quest 3 present give a list of one.
            if (auto quest = Find(questsById, key)) location->requiredQuests.push_back(std::move(quest));
        }
        for (const auto& group : location->expeditionGroupTemplates) {
            if (!group) continue;
            group->swipeWorldLocationTemplate = location;
            for (ExpeditionRequires& tool : group->expeditionRequires) {
                tool.craftingTemplate = Find(craftingByItem, tool.craftingTemplateKey);
            }
        }
    }
    for (const auto& multiMerchant : merchants.multiMerchants) {
        if (!multiMerchant) continue;
        for (MultiMerchantEntity& entity : multiMerchant->entities) {
            entity.merchantsTemplate = Find(merchantsByName, entity.merchantsTemplateKey);
        }
    }
}

// The caller gets its own share of the content, so an object it still holds stays alive after the
// slot is replaced.
std::shared_ptr<const EditorContent> EditorContent::Current() {
    auto& slot = CurrentSlot();
    // Loaded content follows the resources folder: pointed elsewhere, it is read again there.
    if (!slot.content || (slot.root && *slot.root != engine::Resources::Root())) {
        // The loader returns an object even when files fail, so the slot is filled and failed
        // files are not retried on each call, only after the folder changes or the slot is
        // cleared.
        slot.content = LoadEditorContent();
        slot.root = engine::Resources::Root();
    }
    return slot.content;
}

void EditorContent::SetCurrent(std::shared_ptr<const EditorContent> content) {
    // Without a root the folder check in `Current` is skipped, so content set here survives a
    // change of the resources folder.
    CurrentSlot() = {std::move(content), std::nullopt};
}

std::shared_ptr<EditorContent> LoadEditorContent() {
    auto content = std::make_shared<EditorContent>();
    // Refers into `content` itself, so problems end up there in the order the files are read.
    auto& problems = content->loadProblems;
    ReadTemplateFile("locations", content->locations, problems);
    ReadTemplateFile("crafting_templates", content->craftingTemplates, problems);
    ReadTemplateFile("crafting_recipes", content->craftingRecipes, problems);
    ReadTemplateFile("hunting_tasks", content->huntingTasks, problems);
    ReadTemplateFile("merchants", content->merchants, problems);
    ReadTemplateFile("assets_database", content->assets, problems);
    ReadTemplateFile("token_store", content->tokenStore, problems);
    ReadTemplateFile("character_classes", content->characterClasses, problems);
    ReadTemplateFile("monster_models", content->monsterModels, problems);
    ReadTemplateFile("monster_model_prefabs", content->monsterModelPrefabs, problems);
    ReadTemplateFile("monster_races", content->monsterRaces, problems);
    ReadTemplateFile("item_scripts", content->itemScripts, problems);
    ReadTemplateFile("character_rig_sprites", content->characterRigSprites, problems);
    ReadTemplateFile("class_preview_gear", content->classPreviewGear, problems);
    // Has to follow the reads, since locations point into the crafting templates and
    // multi-merchants into the merchants.
    content->ResolveReferences();
    return content;
}

}  // namespace game
