/*
 * Fills one monster row from what the party room sent, looking up the display data in the local
 * database by monster name, and builds the row's object tree.
 */
#include "social/party_encounter_enemy_widget.h"

#include "engine/core/game_object.h"
#include "model/monster_data.h"
#include "model/monster_database.h"
#include "ui/translate_component.h"

namespace game {

void PartyEncounterEnemyWidget::SetInfo(const DomainMultiplayerMonster& monster) {
    const auto* database = MonsterDatabase::Instance();
    auto data = database ? database->GetMonsterByName(monster.monsterName) : nullptr;
    // Set on every call, found or not, so a row reused for another monster does not keep the
    // earlier picture. A template may lack a race config, hence the second check.
    if (auto* image = icon.get()) image->SetSprite(data && data->raceConfig ? data->raceConfig->icon : std::string());
    if (auto* t = enemyNameText.get()) t->SetText(data ? data->name : monster.monsterName);
    if (auto* badge = bossBadge.get()) badge->SetActive(monster.isBoss);
}

engine::GameObject* PartyEncounterEnemyWidgetPrefab(engine::GameObject* parent) {
    // The component is added before its children exist; the references filled in below are what
    // SetInfo works through.
    auto* root = engine::GameObject::Create("partyEncounterEnemyWidget", parent, false);
    auto* row = root->AddComponent<PartyEncounterEnemyWidget>();
    row->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    row->enemyNameText = engine::GameObject::Create("enemyNameText", root)->AddComponent<engine::Text>();
    auto* boss = engine::GameObject::Create("bossBadge", root, false);
    AddTranslatedText(boss, "Boss");
    row->bossBadge = boss;
    return root;
}

}  // namespace game
