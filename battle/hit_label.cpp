/*
 * Turns the outcome of one hit into a word or number with a colour and writes both to a text
 * component. SetInfo gets them from Describe and passes them to SetCustomInfo, which also takes
 * text and colour directly. HitLabelPrefab builds the object that carries the label and sets it to
 * return to its pool.
 */
#include "battle/hit_label.h"

#include "ui/object_pool.h"
#include "ui/self_destroy.h"

namespace game {

namespace {

struct Shown {
    std::string text;
    engine::Color color = engine::Color::White();
};

Shown Describe(const BattleHit& hit) {
    Shown out;
    if (!hit.isHit) {
        // Immunity is tested before the block type, so a hit carrying both reads as immune.
        if (hit.isImmunity) {
            out.text = "Immune!";
        } else if (hit.blockType == BattleHitBlockType::Armor) {
            out.text = "Poof!";
        } else if (hit.blockType == BattleHitBlockType::Shield) {
            out.text = "Block!";
        } else {
            out.text = "Dodge!";
        }
        // A missed hit leaves here in the default white; its value and element are not used.
        return out;
    }
    out.text = std::to_string(hit.value);
    if (hit.isMagic) out.color = HitLabel::MagicColor;
    // Healing overrides magic: a magic heal of 25 shows "+25" in HealColor, unless a listed
    // element recolours it below.
    if (hit.isHeal) {
        out.text = "+" + std::to_string(hit.value);
        out.color = HitLabel::HealColor;
    }
    // An element not listed here keeps the colour chosen above.
    if (hit.element.size() > 1) {
        if (hit.element == "poison" || hit.element == "earth") {
            out.color = HitLabel::EarthColor;
        } else if (hit.element == "fire") {
            out.color = HitLabel::FireColor;
        } else if (hit.element == "energy") {
            out.color = HitLabel::EnergyColor;
        } else if (hit.element == "physical") {
            out.color = HitLabel::PhysicalColor;
        }
    }
    return out;
}

}  // namespace

void HitLabel::SetInfo(const BattleHit& hit) {
    Shown shown = Describe(hit);
    SetCustomInfo(shown.text, shown.color);
}

void HitLabel::SetCustomInfo(const std::string& text, engine::Color color) {
    if (engine::Text* shown = label.get()) {
        shown->SetText(text);
        shown->SetColor(color);
    }
}

engine::GameObject* HitLabelPrefab(engine::GameObject* pool) {
    auto* object = engine::GameObject::Create("hitLabel", pool, false);
    auto* hitLabel = object->AddComponent<HitLabel>();
    hitLabel->label = engine::GameObject::Create("label", object)->AddComponent<engine::Text>();
    auto* selfDestroy = object->AddComponent<SelfDestroy>();
    selfDestroy->delay = 1;
    selfDestroy->returnToObjectPool = true;
    selfDestroy->objectPoolToReturn = pool ? pool->GetComponent<ObjectPool>() : nullptr;
    return object;
}

}  // namespace game
