/*
 * Finds a model by scanning the entries in order, comparing keys case-sensitively.
 */
#include "model/asset_key_map.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"

namespace game {

AssetKeyMap::AssetKeyMap() : assetEntries(EditorContent::Current()->monsterModels) {}

const AssetKeyEntry* AssetKeyMap::GetByKey(std::string_view key) const {
    for (const AssetKeyEntry& entry : assetEntries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

void AssetKeyMap::OnStart() {
    // Only the object that wins the claim is kept across scene loads here.
    if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
