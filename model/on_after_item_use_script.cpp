/*
 * Maps kind names to functions that build scripts: registration fills the map, and
 * MakeItemUseScript reads it and sets the item name on the result. The list of kinds is fixed and
 * does not consult the map.
 */
#include "model/on_after_item_use_script.h"

#include <map>

namespace game {

namespace {

std::map<std::string, ItemUseScriptMaker, std::less<>>& Makers() {
    // Built on first use, so registrations made during static initialisation find a constructed
    // map.
    static std::map<std::string, ItemUseScriptMaker, std::less<>> makers;
    return makers;
}

}  // namespace

// Registering a kind again replaces its maker.
void RegisterItemUseScript(std::string kind, ItemUseScriptMaker maker) { Makers()[std::move(kind)] = std::move(maker); }

std::shared_ptr<OnAfterItemUseScript> MakeItemUseScript(std::string_view kind, const std::string& itemName) {
    auto found = Makers().find(kind);
    if (found == Makers().end() || !found->second) return nullptr;
    auto script = found->second();
    if (script) script->itemName = itemName;
    return script;
}

const std::vector<std::string>& ItemUseScriptKinds() {
    static const std::vector<std::string> kinds = {
        "EchoOfTime",      "ExpScroll",      "GoldBag",          "SmallGoldBag",      "MysticPouch",
        "SmallPotionsBag", "SmallRunesBag",  "SoulPointsElixir", "TavernPointsElixir",
    };
    return kinds;
}

}  // namespace game
