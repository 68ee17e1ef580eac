#pragma once
#include "model/editor_content.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/monster_data.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The downloaded content the editor content names.
struct ServerContent {
    std::vector<std::shared_ptr<GameItem>> items;
    std::vector<std::shared_ptr<MonsterData>> monsters;
    std::vector<std::shared_ptr<GameSpell>> spells;
};

// Every problem of the content at once, each "where: what", in the order the content lists
// them: files that could not be read, names of items, monsters and spells that the content files
// lack, keys that appear twice, malformed map ids, references whose key names nothing, quest
// stages out of order, merchants whose prices do not match their goods, token-store cards of
// unknown items, item sprites the character rig lacks, monsters without a model or race entry, models without a prefab. Items
// are named ignoring letter case and monsters exactly, as the databases look them up.
std::vector<std::string> ValidateContent(const EditorContent& content, const ServerContent& server);

}  // namespace game
