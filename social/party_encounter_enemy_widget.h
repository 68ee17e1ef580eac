#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "social/domain_multiplayer_monster.h"

namespace engine {
class GameObject;
}

namespace game {

// One monster row of the party panel.
class PartyEncounterEnemyWidget : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> enemyNameText;
    engine::Ref<engine::GameObject> bossBadge;

    // The template's race icon and name; a monster the database lacks shows the sent name and
    // no icon.
    void SetInfo(const DomainMultiplayerMonster& monster);
};

engine::GameObject* PartyEncounterEnemyWidgetPrefab(engine::GameObject* parent);

}  // namespace game
