/*
 * Controls what one battle cell shows and hands over its prop when that is picked up. Obstacles,
 * decorations and props are prepared variants of which one is switched on. The highlight has two
 * independent sides: its sprite is worked out again from the node and the grid's occupancy, while
 * its visibility is switched separately, so refreshing the colour does not bring a hidden
 * highlight back.
 */
#include "battle/grid_cell.h"

#include "battle/battle_random.h"
#include "battle/grid_manager.h"
#include "battle/node.h"
#include "world/active_prop.h"

#include <cmath>

namespace game {

namespace {

// The other variants are not switched off, so they have to be inactive beforehand. An empty list
// returns before the draw and leaves the random sequence alone.
engine::GameObject* ShowOneOf(const std::vector<engine::Ref<engine::GameObject>>& variants, RandomSource& random) {
    if (variants.empty()) return nullptr;
    engine::GameObject* chosen = variants[random.Range(0, static_cast<int>(variants.size()))].get();
    if (chosen) chosen->SetActive(true);
    return chosen;
}

}  // namespace

void GridCell::SetHighlightShown(bool shown) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->gameObject()->SetActive(shown);
}

void GridCell::SetHighlightSprite(const std::string& sprite) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->SetSprite(sprite);
}

void GridCell::SetAccessible(bool accessible) {
    SetHighlightShown(accessible);
    // Must be set before UpdateColor, which reads it to choose the sprite.
    isAccessible = accessible;
    UpdateColor();
}

void GridCell::UpdateColor() {
    GridManager* grid = gridManager.get();
    bool walkable = node && node->walkable;
    // The order counts: a blocked cell or a player's cell shows nothing, and an enemy's cell locks
    // whether or not it is in range.
    if (!walkable || (grid && grid->IsPlayerOnCell(node))) {
        SetHighlightSprite(transparentSprite);
    } else if (grid && grid->IsEnemyOnCell(node)) {
        SetHighlightSprite(lockSprite);
    } else {
        SetHighlightSprite(isAccessible ? walkSprite : transparentSprite);
    }
}

// The mark is not stored anywhere, so the next UpdateColor replaces it.
void GridCell::MarkRedColor() {
    SetHighlightSprite(lockSprite);
    SetHighlightShown(true);
}

void GridCell::DisableSpriteRendered() { SetHighlightShown(false); }

void GridCell::SetRandomObstacle() {
    isObstacle = true;
    engine::GameObject* obstacle = ShowOneOf(obstacleObjects, BattleRandom::Cosmetic());
    if (!obstacle) return;
    // Obstacles further down the screen draw over those behind them.
    if (auto* group = obstacle->GetComponent<engine::SortingGroup>())
        group->SetSortingOrder(-static_cast<int>(std::trunc(transform().position().y)));
}

void GridCell::SetRandomDecorationObject() { ShowOneOf(decorationObjects, BattleRandom::Cosmetic()); }

void GridCell::SetRandomActiveProp() {
    // The variant is the prop's kind, which changes the battle: a gameplay draw.
    engine::GameObject* prop = ShowOneOf(activePropsObjects, BattleRandom::Gameplay());
    activePropGo = prop;
    isActivePropActive = true;
}

// Which variant was shown is not recorded, so all of them are switched off.
void GridCell::ForceHideObstacle() {
    isObstacle = false;
    for (auto& obstacle : obstacleObjects)
        if (engine::GameObject* object = obstacle.get()) object->SetActive(false);
}

void GridCell::TryToGetActiveProp() {
    if (!isActivePropActive) return;
    // The shown variant is the kind taken; the hidden ones must not act.
    engine::GameObject* shown = activePropGo.get();
    if (auto* prop = shown ? shown->GetComponent<ActiveProp>() : nullptr) prop->OnGet();
}

}  // namespace game
