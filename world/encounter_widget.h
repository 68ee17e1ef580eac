#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/monster_data.h"

#include <memory>
#include <string>

namespace game {

// One monster row of the encounter popup.
class EncounterWidget : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Image> raceIcon;
    std::shared_ptr<const MonsterData> currentMonsterData;

    void SetInfo(std::shared_ptr<const MonsterData> monsterData);
    // Hides the popup and opens the monster's information panel.
    void OnTap();
};

// A hidden row `name` with its texts, race icon and tap button.
EncounterWidget* EncounterWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
