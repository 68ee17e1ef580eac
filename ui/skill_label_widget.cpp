/*
 * Shows one skill as a level, an equipment bonus and a percentage. Enabling the object runs
 * SetInfo, which picks the numbers for weaponType from the current ShellContext. SetInfoValue or
 * SetInfoValueMagic then divides the hits by a requirement from BaseFormulas, and Show writes the
 * slider and both texts. Nothing here watches for changes, so a skill that rises while the widget
 * is visible needs another SetInfo.
 */
#include "ui/skill_label_widget.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "model/base_formulas.h"
#include "ui/shell_context.h"

namespace game {

void SkillLabelWidget::OnEnable() { SetInfo(); }

void SkillLabelWidget::SetInfo() {
    const auto& context = ShellContext::Current();
    const auto skills = context.CharacterSkills();
    switch (weaponType) {
        case WeaponType::Axe: SetInfoValue(skills.axe, skills.axeHits, context.SkillEquipmentBonus(WeaponType::Axe)); break;
        case WeaponType::Sword:
            SetInfoValue(skills.sword, skills.swordHits, context.SkillEquipmentBonus(WeaponType::Sword));
            break;
        case WeaponType::Club:
            SetInfoValue(skills.club, skills.clubHits, context.SkillEquipmentBonus(WeaponType::Club));
            break;
        case WeaponType::Distance:
            SetInfoValue(skills.distance, skills.distanceHits, context.SkillEquipmentBonus(WeaponType::Distance));
            break;
        // Shielding passes a fixed bonus of 0, so its text carries no bonus part.
        case WeaponType::Shield: SetInfoValue(skills.shielding, skills.shieldingHits, 0); break;
        case WeaponType::Wand:
            SetInfoValueMagic(skills.magic, skills.magicHits, context.SkillEquipmentBonus(WeaponType::Wand));
            break;
        default: break;
    }
}

// The casts to float come before the division, as integer division would give 0 until the
// requirement is met. Example: 30 hits of 120 required give 25 percent.
void SkillLabelWidget::SetInfoValue(int currentSkill, int currentHits, int bonus) {
    const int requirement =
        BaseFormulas{}.GetRequiredSkillPoints(weaponType, currentSkill, ShellContext::Current().CharacterClass());
    Show(currentSkill, bonus, static_cast<float>(currentHits) / static_cast<float>(requirement) * 100.0f);
}

void SkillLabelWidget::SetInfoValueMagic(int currentSkill, int currentHits, int bonus) {
    // The requirement depends on the level and the character's class, and is kept as a float, so
    // only the hits need a cast.
    const float requirement =
        BaseFormulas{}.GetRequiredMagicLevelMana(currentSkill, 0, ShellContext::Current().CharacterClass());
    Show(currentSkill, bonus, static_cast<float>(currentHits) / requirement * 100.0f);
}

void SkillLabelWidget::Show(int currentSkill, int bonus, float percent) {
    // Truncated toward zero, then limited to 0..100 (a zero requirement reads as done).
    int shown = 0;
    // NaN fails both comparisons and would reach the cast to int, which is undefined for it, so it
    // is tested by name. Example: 99.9 shows as 99.
    if (std::isnan(percent) || percent <= 0)
        shown = 0;
    else if (percent >= 100)
        shown = 100;
    else
        shown = static_cast<int>(percent);
    if (auto* s = slider.get()) {
        s->SetMinValue(0);
        s->SetMaxValue(100);
        // The slider gets the truncated number, so it agrees with the percentage text.
        s->SetValue(static_cast<float>(shown));
    }
    // The bonus stands beside the level and is not added to it: level 15 with a bonus of 3 reads
    // "15 [+3]". A bonus of zero or less is left out.
    if (auto* t = currentSkillText.get())
        t->SetText(std::to_string(currentSkill) + (bonus > 0 ? fmt::format(" [+{0}]", bonus) : std::string()));
    if (auto* t = percentageText.get()) t->SetText(std::to_string(shown) + "%");
}

engine::GameObject* SkillLabelWidgetPrefab(engine::GameObject* parent, WeaponType weaponType) {
    auto* root = engine::GameObject::Create("SkillLabelWidget", parent);
    auto* label = root->AddComponent<SkillLabelWidget>();
    label->weaponType = weaponType;
    label->slider = engine::GameObject::Create("slider", root)->AddComponent<engine::Slider>();
    label->percentageText = engine::GameObject::Create("percentageText", root)->AddComponent<engine::Text>();
    label->currentSkillText = engine::GameObject::Create("currentSkillText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
