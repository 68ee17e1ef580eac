/*
 * Shows a rarity with its chance in the rarity's colour and explains its bonuses in a toast on a
 * tap. SetInfo stores the rarity, and the tap later builds its text from that stored value alone.
 * BonusesText joins two sources: the stat multipliers of PlayerItem and the effect table of
 * RarityStatic.
 */
#include "economy/rarity_chance_badge_widget.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/json/enum_names.h"
#include "engine/ui/button.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "model/rarity_static.h"
#include "ui/translation_manager.h"

namespace game {

namespace {

// "+20% attack and damage": the share above 1 in percent, at most one decimal.
std::string MultiplierLine(float multiplier, const char* what) {
    // Rounding to one decimal also hides the float error of the subtraction. 1.2 becomes "20.0"
    // and is cut to "20", while 1.125 stays "12.5".
    std::string percent = fmt::format("{:.1f}", (multiplier - 1) * 100);
    // The length is tested first because size() - 2 would wrap around on a text shorter than two
    // characters.
    if (percent.size() > 2 && percent.substr(percent.size() - 2) == ".0") percent.resize(percent.size() - 2);
    return "+" + percent + "% " + TranslationManager::Translate(what);
}

}  // namespace

void RarityChanceBadgeWidget::SetInfo(int rarity, float chance) {
    // The number is cast without a range check, so the caller has to pass the value of an existing
    // Rarity.
    currentRarity = static_cast<Rarity>(rarity);
    engine::Color color = RarityStatic::GetRarityColor(rarity);
    if (auto* t = rarityLabelText.get()) {
        t->SetText(std::string(engine::json::EnumName(currentRarity)));
        t->SetColor(color);
    }
    // The chance is already a percentage and not a share of 1: 12.5 is shown as "12.5%".
    if (auto* t = chanceLabelText.get()) t->SetText(fmt::format("{}", chance) + "%");
    if (auto* i = icon.get()) i->SetColor(color);
}

std::string RarityChanceBadgeWidget::BonusesText() const {
    int rarity = static_cast<int>(currentRarity);
    std::vector<std::string> lines{TranslationManager::Translate("Static bonuses:")};
    float offensive = PlayerItem::GetOffensiveMultiplier(rarity);
    float defensive = PlayerItem::GetDefensiveMultiplier(rarity);
    // A multiplier of exactly 1 changes nothing and gets no line; the heading above stays even if
    // neither multiplier gives one.
    if (offensive > 1) lines.push_back(MultiplierLine(offensive, "attack and damage"));
    if (defensive > 1) lines.push_back(MultiplierLine(defensive, "armor and defense"));
    lines.push_back(TranslationManager::Translate("Additional, possible effect bonus:"));
    const auto& bonuses = RarityStatic::RarityBonusesMap();
    // A rarity without an entry in the table adds no effect lines, and the text then ends with the
    // second heading.
    if (auto it = bonuses.find(currentRarity); it != bonuses.end()) {
        const RarityBonus& b = it->second;
        auto add = [&](int value, const char* pattern, const char* what) {
            // The pattern arrives as a parameter, so fmt cannot check it at compile time and needs
            // fmt::runtime. Each pattern has to use {0} for the number and {1} for the translated
            // words.
            if (value > 0) lines.push_back(fmt::format(fmt::runtime(pattern), value, TranslationManager::Translate(what)));
        };
        // Every effect above 0 is listed, since these are the ones an item of this rarity may get,
        // not the one it has.
        add(b.extraExpPercent, "+{0}% {1}", "experience gain");
        add(b.critChance, "+{0}% {1}", "critical hit chance");
        add(b.lifeStealPercent, "+{0}% {1}", "life steal");
        add(b.chainDamageChance, "{0}% {1}", "chance to chain damage to nearby enemies");
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? "\n" : "") + lines[i];
    return joined;
}

void RarityChanceBadgeWidget::OnTap() {
    // Common is answered before BonusesText is asked, which would return its headings even with
    // nothing to list under them.
    if (currentRarity == Rarity::Common) {
        player_feedback::Toast("No bonuses.", NotificationType::Normal);
        return;
    }
    player_feedback::Toast(BonusesText(), NotificationType::Normal);
}

engine::GameObject* RarityChanceBadgeWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* badge = root->AddComponent<RarityChanceBadgeWidget>();
    badge->rarityLabelText = engine::GameObject::Create("rarityLabelText", root)->AddComponent<engine::Text>();
    badge->chanceLabelText = engine::GameObject::Create("chanceLabelText", root)->AddComponent<engine::Text>();
    badge->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    engine::Ref<RarityChanceBadgeWidget> self(badge);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->OnTap();
    });
    return root;
}

}  // namespace game
