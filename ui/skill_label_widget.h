#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "model/weapon_type.h"

namespace game {

// One skill of the character with its progress towards the next level, in percent.
class SkillLabelWidget : public engine::Component {
public:
    WeaponType weaponType = WeaponType::None;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> percentageText;
    engine::Ref<engine::Text> currentSkillText;

    // Reads the skill of `weaponType`; any type without a skill changes nothing.
    void SetInfo();
    // Progress in skill points.
    void SetInfoValue(int currentSkill, int currentHits, int bonus);
    // Progress in magic mana.
    void SetInfoValueMagic(int currentSkill, int currentHits, int bonus);

protected:
    void OnEnable() override;

private:
    void Show(int currentSkill, int bonus, float percent);
};

engine::GameObject* SkillLabelWidgetPrefab(engine::GameObject* parent, WeaponType weaponType);

}  // namespace game
