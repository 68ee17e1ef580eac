#pragma once
#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerItem;

// What an item does once it has been used, beyond the use's own effects. Each kind is a class
// of its own; the content names the kind and the item it serves.
class OnAfterItemUseScript {
public:
    virtual ~OnAfterItemUseScript() = default;
    // The used stack.
    virtual void Exec(std::shared_ptr<PlayerItem> playerItem) = 0;

    // The exact item name it serves.
    std::string itemName;
};

// The content's form of a script: the item it serves and the kind's class name.
struct ItemUseScriptEntry {
    std::string itemName;
    std::string script;
};
BOOST_DESCRIBE_STRUCT(ItemUseScriptEntry, (), (itemName, script))

// The script kinds the game knows, by class name; each kind registers a maker of its scripts.
using ItemUseScriptMaker = std::function<std::shared_ptr<OnAfterItemUseScript>()>;
void RegisterItemUseScript(std::string kind, ItemUseScriptMaker maker);
// A new script of that kind serving `itemName`; none for a kind nobody registered.
std::shared_ptr<OnAfterItemUseScript> MakeItemUseScript(std::string_view kind, const std::string& itemName);

// Every kind of script the item-use flow has, by class name.
const std::vector<std::string>& ItemUseScriptKinds();

}  // namespace game
