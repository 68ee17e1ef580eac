#pragma once
#include "engine/core/component.h"
#include "model/ai_player.h"
#include "model/monster_data.h"

namespace game {

// Computer-run companions and PvP opponents of the battle: other players' characters, turned into
// monster records and fought by the enemy AI. They live for one battle and are never saved.
class BattleAiPlayersManager : public engine::Component {
public:
    // Places the current encounter's companions, then its opponents; party players bring
    // themselves in. Called once, when the battle begins.
    void TryToAddAiPlayers();
    void SummonAiPlayerAsAlly(const AiPlayer& aiPlayer);
    void SummonAiPlayerAsEnemy(const AiPlayer& aiPlayer);
    // The fake monster an AI player fights as: its weapon (or its arrows) as the base attack,
    // then the attacks of its bars.
    static MonsterData CreateMonsterDataBaseOnAiPlayer(const AiPlayer& aiPlayer);
    // Over helmet, armour, legs, boots, weapon and shield; ammunition adds nothing.
    static int GetTotalArmor(const AiPlayer& aiPlayer);
    static int GetTotalDefense(const AiPlayer& aiPlayer);

private:
    void Summon(MonsterData data, bool onPlayerSide);
};

}  // namespace game
