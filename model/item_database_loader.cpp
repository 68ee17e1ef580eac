// Loading of the item database from the downloaded content files.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "model/content_file_reader.h"
#include "model/content_ready.h"
#include "model/editor_content.h"
#include "model/item_database.h"
#include "model/item_server_price.h"
#include "model/slot_type_converter.h"
#include "model/weapon_type_converter.h"

#include <string_view>
#include <unordered_map>

namespace game {

ItemDatabase::ItemDatabase() {
    auto content = EditorContent::Current();
    for (const ItemUseScriptEntry& entry : content->itemScripts.onAfterItemUseScripts) {
        // An entry that yields no script is skipped, so positions in this list need not match
        // those in the editor content.
        if (auto script = MakeItemUseScript(entry.script, entry.itemName)) onAfterItemUseScripts.push_back(std::move(script));
    }
    partyShardItemScripts = content->itemScripts.partyShardItemScripts;
}

void ItemDatabase::Initialize() {
    if (!TryBecomeInstance()) {
        // A losing copy stops before it reads files or schedules the ready report.
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    // Loading comes before the scheduling, so an exception from a reader leaves the report
    // unscheduled. Missing files do not throw: readiness is then still reported, with an empty
    // list.
    LoadItems();
    Invoke([this] { OnDatabaseCreate(); }, 0.1f);
}

void ItemDatabase::LoadItems() {
    const engine::DataFolder& folder = engine::DataFolder::Current();
    const auto itemsPath = folder.PathOf(ContentFileNames::ItemsFileName);
    const auto pricesPath = folder.PathOf(ContentFileNames::PricesFileName);
    if (!folder.Exists(ContentFileNames::ItemsFileName) || !folder.Exists(ContentFileNames::PricesFileName)) {
        // The line names the items file even when only the prices are missing.
        engine::Log::Error("Items JSON file not found in " + itemsPath.string());
        items = {};
        return;
    }
    // Filled apart from the member, so the former items stay in place if reading either file
    // throws.
    std::vector<std::shared_ptr<GameItem>> loaded;
    ReadContentFile(itemsPath, loaded, {engine::json::KeyMatch::Exact});
    std::vector<ItemServerPrice> prices;
    ReadContentFile(pricesPath, prices, {engine::json::KeyMatch::Exact});

    // The first price entry of each name, by exact name: a hash look-up per item keeps the load
    // linear in the file sizes.
    std::unordered_map<std::string_view, int> priceByName;
    priceByName.reserve(prices.size());
    // An existing key is left as it is, which makes the first entry of a name win. The keys are
    // views into the strings of the price list, so that list must stay alive and unchanged while
    // the map is in use.
    for (const ItemServerPrice& price : prices) priceByName.emplace(price.itemName, price.gold);

    for (const auto& item : loaded) {
        // An item without a price entry keeps the server price it was loaded with.
        if (auto price = priceByName.find(item->name); price != priceByName.end()) item->serverPrice = price->second;
        // The slot has to be known first, because the weapon type below is chosen by it.
        item->slotTypeEnum = SlotTypeConverter::FromString(item->slotType, item->weaponType);
        switch (item->slotTypeEnum) {
            case SlotType::Head:
            case SlotType::Body:
            case SlotType::Legs:
            case SlotType::Feet:
                // For these four slots the weapon text is not consulted; an item in any other slot
                // takes its type from that text.
                item->weaponTypeEnum = WeaponType::Armor;
                break;
            default:
                item->weaponTypeEnum = WeaponTypeConverter::FromString(item->weaponType);
                break;
        }
    }
    // The list is replaced in one step, after every item has its derived fields.
    items = std::move(loaded);
}

void ItemDatabase::OnDatabaseCreate() {
    // The hook may be unset, in which case nothing is reported.
    if (ContentReady().OnDatabaseItemCreate) ContentReady().OnDatabaseItemCreate();
}

// The result points into the collection passed in, so it is valid only as long as that
// collection's list is neither changed nor destroyed.
const engine::RigSprite* ItemDatabase::GetCharacterRigItemSprite(std::string_view itemName, engine::EquipmentPart part,
                                                                 const engine::SpriteCollection& collection) {
    const std::vector<engine::RigSprite>* list = nullptr;
    switch (part) {
        case engine::EquipmentPart::Armor:
        case engine::EquipmentPart::Helmet:
            list = &collection.armor;
            break;
        case engine::EquipmentPart::MeleeWeapon1H:
            list = &collection.meleeWeapon1H;
            break;
        case engine::EquipmentPart::MeleeWeapon2H:
            list = &collection.meleeWeapon2H;
            break;
        case engine::EquipmentPart::Bow:
            list = &collection.bow;
            break;
        case engine::EquipmentPart::Crossbow:
            list = &collection.crossbow;
            break;
        case engine::EquipmentPart::Shield:
            list = &collection.shield;
            break;
    }
    // Still null when the part matched no case above.
    if (!list) return nullptr;
    for (const engine::RigSprite& sprite : *list) {
        // The first exact match wins; letter case counts here, unlike in the item look-up by name.
        if (sprite.name == itemName) return &sprite;
    }
    return nullptr;
}

}  // namespace game
