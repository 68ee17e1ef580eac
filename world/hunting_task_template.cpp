/*
 * Derives a task's experience and gold bounds from the target monster's database record. Nothing
 * is cached: each call looks the monster up again, so the results follow the database that is live
 * at that moment.
 */
#include "world/hunting_task_template.h"

#include "model/game_item.h"
#include "model/monster_database.h"

namespace game {

namespace {

std::shared_ptr<const MonsterData> TargetMonster(const std::string& monsterName) {
    MonsterDatabase* database = MonsterDatabase::Instance();
    return database ? database->GetMonsterByName(monsterName) : nullptr;
}

int Exp(const std::string& monsterName, int count) {
    auto monster = TargetMonster(monsterName);
    return monster ? monster->exp * count : 0;
}

int Gold(const std::string& monsterName, int count) {
    auto monster = TargetMonster(monsterName);
    if (monster) {
        for (const MonsterLoot& loot : monster->loot) {
            // The first gold-coin entry decides and later ones are not read. Its upper count is
            // used: 3 coins over 20 kills give 60.
            if (loot.id != GameItem::GOLD_COIN_ID) continue;
            int gold = loot.countMax * count;
            return gold < 10 ? count * 10 : gold;
        }
    }
    return count * 10;
}

}  // namespace

int HuntingTaskTemplate::ExpFrom() const { return Exp(monsterName, countFrom); }
int HuntingTaskTemplate::ExpTo() const { return Exp(monsterName, countTo); }
int HuntingTaskTemplate::GoldFrom() const { return Gold(monsterName, countFrom); }
int HuntingTaskTemplate::GoldTo() const { return Gold(monsterName, countTo); }

}  // namespace game
