/*
 * Turns a rarity bonus and an item into text: one percentage effect with its icon, and below it
 * the points by which the item exceeds its base stats. SetInfo works both out from its arguments
 * and rewrites all the labels on each call, so nothing of an earlier item remains. The prefab
 * supplies the sprite paths that SetInfo chooses from.
 */
#include "economy/rarity_bonus_widget.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/game_object.h"
#include "ui/translation_manager.h"

namespace game {

void RarityBonusWidget::SetInfo(const RarityBonus& bonus, const PlayerItem& playerItem) {
    std::string title;
    std::string value;
    // Stands when no effect is above 0; title and value are then set to empty text.
    std::string sprite = iconExpBonus;
    // Later tests overwrite earlier ones: an item carries one effect, the order only settles ties.
    auto take = [&](int amount, const char* name, const std::string& iconSprite) {
        if (amount <= 0) return;
        title = TranslationManager::Translate(name);
        value = "+" + std::to_string(amount) + "%";
        sprite = iconSprite;
    };
    // With critChance 5 and extraExpPercent 10 both calls pass the test, and the last one leaves
    // "Exp gain" with "+10%".
    take(bonus.chainDamageChance, "Chain damage", chainDamageBonus);
    take(bonus.lifeStealPercent, "Life steal", lifestealBonus);
    take(bonus.critChance, "Crit chance", critBonus);
    take(bonus.extraExpPercent, "Exp gain", iconExpBonus);
    if (auto* t = titleText.get()) t->SetText(title);
    if (auto* t = valueText.get()) t->SetText(value);
    if (auto* i = icon.get()) i->SetSprite(sprite);

    std::vector<std::string> lines;
    // Each gain is the item's computed stat minus the base stat of its game item, and only gains
    // above 0 get a line. An item without a game item has no base to compare with, so the static
    // text is emptied.
    if (const auto& gameItem = playerItem.gameItem()) {
        // Tested before IsWeapon, so an item that passes both tests is described by its damage
        // range and not by its attack.
        if (gameItem->IsMagicWeapon()) {
            int minGain = playerItem.GetMinDmg() - gameItem->minDmg;
            int maxGain = playerItem.GetMaxDmg() - gameItem->maxDmg;
            // The range is shown only if both ends grew: a base of 10 to 20 raised to 12 to 24
            // gives "+2-4".
            if (minGain > 0 && maxGain > 0)
                lines.push_back(fmt::format("{0} +{1}-{2}", TranslationManager::Translate("Damage"), minGain, maxGain));
        } else if (gameItem->IsWeapon()) {
            int gain = playerItem.GetAttack() - gameItem->attack;
            if (gain > 0) lines.push_back(fmt::format("{0} +{1}", TranslationManager::Translate("Damage"), gain));
        } else {
            int armorGain = playerItem.GetArmor() - gameItem->armor;
            int defenseGain = playerItem.GetDefense() - gameItem->defense;
            if (armorGain > 0)
                lines.push_back(fmt::format("{0} +{1}", TranslationManager::Translate("Armor"), armorGain));
            if (defenseGain > 0)
                lines.push_back(fmt::format("{0} +{1}", TranslationManager::Translate("Defense"), defenseGain));
        }
    }
    std::string joined;
    // The break goes in front of every line but the first, so the text has no empty line at its
    // end.
    for (size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? "\n" : "") + lines[i];
    if (auto* t = staticValueText.get()) t->SetText(joined);
}

engine::GameObject* RarityBonusWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* widget = root->AddComponent<RarityBonusWidget>();
    widget->iconStaticBonus = "Sprites/rarity_static_bonus";
    widget->iconExpBonus = "Sprites/rarity_exp_bonus";
    widget->critBonus = "Sprites/rarity_crit_bonus";
    widget->lifestealBonus = "Sprites/rarity_lifesteal_bonus";
    widget->chainDamageBonus = "Sprites/rarity_chain_damage_bonus";
    widget->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    widget->titleText = engine::GameObject::Create("titleText", root)->AddComponent<engine::Text>();
    widget->valueText = engine::GameObject::Create("valueText", root)->AddComponent<engine::Text>();
    widget->staticValueText = engine::GameObject::Create("staticValueText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
