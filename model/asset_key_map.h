#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

// A monster's model: the asset the engine creates for the monster of that name.
struct AssetKeyEntry {
    // The monster's name.
    std::string key;
    // The key of the model asset, as `engine::Assets::InstantiateAsync` takes it.
    std::string assetReference;
};
BOOST_DESCRIBE_STRUCT(AssetKeyEntry, (), (key, assetReference))

// Names every monster's model by the monster's name. Its entries are the editor content's.
class AssetKeyMap : public engine::Component, public engine::FirstLivingInstanceWins<AssetKeyMap> {
public:
    AssetKeyMap();
    explicit AssetKeyMap(std::vector<AssetKeyEntry> entries) : assetEntries(std::move(entries)) {}

    // The models of the characters that fight as monsters: computer-run companions and
    // opponents, and the other members of a party. No monster of the monster file has these names.
    static constexpr std::string_view AiPlayerKey = "Ai Player";
    static constexpr std::string_view MultiplayerPlayerKey = "Multiplayer Player";
    static bool IsCharacterKey(std::string_view key) { return key == AiPlayerKey || key == MultiplayerPlayerKey; }

    std::vector<AssetKeyEntry> assetEntries;

    // The first entry whose key equals `key` exactly; null when none does.
    const AssetKeyEntry* GetByKey(std::string_view key) const;

protected:
    void OnStart() override;
};

}  // namespace game
