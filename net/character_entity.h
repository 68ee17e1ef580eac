#pragma once
#include "engine/core/math.h"
#include "model/battle_bar_item.h"
#include "model/character_prof.h"
#include "model/guild.h"
#include "model/player_skills.h"
#include "net/inventory_get_entity.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// A character summary exchanged with the server and the rooms: the character list, opponents,
// party members, and the player's own record where others see it. Class and guild are written
// as numbers over REST and read from a number or a member name.
struct CharacterEntity {
    // A point on the shared idle-life map.
    struct Position {
        float x = 0;
        float y = 0;
        float z = 0;

        engine::Vector3 ToVector3() const { return {x, y, z}; }
        friend bool operator==(const Position&, const Position&) = default;
        BOOST_DESCRIBE_CLASS(Position, (), (x, y, z), (), ())
    };

    std::string id;
    std::string characterName;
    std::optional<std::string> partyId;
    // Built from a party room player.
    bool isMultiplayerPlayer = false;
    CharacterProf prof = CharacterProf::None;
    int exp = 0;
    int warPoints = 0;
    int hairIndex = 0;
    int hairColorIndex = 0;
    std::optional<InventoryGetEntity> playerInventory;
    // The battle bar slots that hold something, all four bars together.
    std::vector<BattleBarItem> battleBarItems;
    std::optional<PlayerSkills> skills;
    Guild guild = Guild::None;
    int currentHp = 0;
    int maxHp = 0;
    // Zero outside the idle-life map.
    Position position;

    // A summary of PlayerCharacter::Instance().
    static CharacterEntity FromPlayerCharacter();
};
BOOST_DESCRIBE_STRUCT(CharacterEntity, (),
    (id, characterName, partyId, isMultiplayerPlayer, prof, exp, warPoints, hairIndex, hairColorIndex,
     playerInventory, battleBarItems, skills, guild, currentHp, maxHp, position))

}  // namespace game
