#pragma once
#include <memory>
#include <optional>

namespace game {

class PlayerItem;
struct EqItemSaveData;
struct PlayerSaveData;

// Loads the server's character record into the published character.
class PlayerSavingSystem {
public:
    // Reads the whole record first; one that cannot be read (a name that is no member, a
    // missing part) is refused with the character untouched and false. Otherwise the
    // character is cleared and filled, so loading twice neither doubles the bag nor keeps the
    // previous character's run state.
    bool LoadData(const PlayerSaveData& data);
    // Fills one equipment slot from its record: empty for none; otherwise the slot's stack
    // (or a new one) gets the template and the stored numbers, the stored charges winning.
    static void UpdatePlayerEqSlot(std::shared_ptr<PlayerItem>& slotRef, const std::optional<EqItemSaveData>& dbItem);
};

}  // namespace game
