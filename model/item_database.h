#pragma once
#include "engine/core/component.h"
#include "engine/rig/character_rig.h"
#include "model/game_item.h"
#include "model/on_after_item_use_script.h"
#include "model/party_shard_item_script.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The item templates of the app run, in file order. Look-ups are linear searches in that order.
class ItemDatabase : public engine::Component {
public:
    // Takes its scripts from the editor content.
    ItemDatabase();
    ~ItemDatabase();
    ItemDatabase(const ItemDatabase&) = delete;
    ItemDatabase& operator=(const ItemDatabase&) = delete;

    // The first database that became the instance while it lives; null when none.
    static ItemDatabase* Instance();
    // Becomes the instance unless one exists; false when another database already is.
    bool TryBecomeInstance();

    std::vector<std::shared_ptr<GameItem>> items;
    // Editor-made: the scripts run after an item is used, matched to the used item by name.
    std::vector<std::shared_ptr<OnAfterItemUseScript>> onAfterItemUseScripts;
    // Editor-made: the party shards' fights, by item id.
    std::vector<PartyShardItemScript> partyShardItemScripts;

    // Becomes the instance kept across scene loads (a later copy destroys its object), loads the
    // items and reports ready 0.1 s later. Throws ContentFileError, without reporting ready, when
    // a content file cannot be read.
    void Initialize();
    // Reads the items and prices files of the data folder and derives the items' server price,
    // slot and weapon type. Both files missing or either: an empty list and an error line.
    void LoadItems();
    // Tells the start-up controller that the items are ready.
    void OnDatabaseCreate();

    const std::vector<std::shared_ptr<GameItem>>& GetAllItems() const { return items; }
    // The first item with that id; null (with an information line) when there is none.
    std::shared_ptr<const GameItem> GetItemById(int id) const;
    // The first item whose name equals `name` ignoring ASCII letter case; null without a log line
    // for an empty name, null with an information line when no item has that name.
    std::shared_ptr<const GameItem> GetItemByName(std::string_view name) const;

    // The entry named `itemName` of the collection's list for that equipment part (helmets
    // share the armor list); null when the list has none.
    static const engine::RigSprite* GetCharacterRigItemSprite(std::string_view itemName, engine::EquipmentPart part,
                                                              const engine::SpriteCollection& collection);
};

}  // namespace game
