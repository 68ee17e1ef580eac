#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite_renderer.h"

#include <string>
#include <vector>

namespace game {

class GridManager;
class Node;

// One cell of the battle grid as a scene object: its highlight, obstacle, decoration and prop.
class GridCell : public engine::Component {
public:
    // The highlight; shown for the move range and for marked cells.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Ref<engine::GameObject>> obstacleObjects;
    std::vector<engine::Ref<engine::GameObject>> decorationObjects;
    // Pick-up prop variants, each carrying an ActiveProp; the variant is the prop's kind.
    std::vector<engine::Ref<engine::GameObject>> activePropsObjects;
    // Highlight of a reachable free cell.
    std::string walkSprite;
    // Highlight of a cell holding an enemy, and of a cell marked as a spell or rune target.
    std::string lockSprite;
    std::string transparentSprite;
    engine::Ref<GridManager> gridManager;
    Node* node = nullptr;
    // Part of the shown move range.
    bool isAccessible = false;
    bool isObstacle = false;
    // A pick-up prop is shown on the cell and not yet taken.
    bool isActivePropActive = false;
    // The shown prop.
    engine::Ref<engine::GameObject> activePropGo;

    void SetAccessible(bool accessible);
    // Free reachable cells walk, enemy cells lock; blocked cells and the player's own show nothing.
    void UpdateColor();
    void ResetCell() { UpdateColor(); }
    void MarkRedColor();
    void DisableSpriteRendered();
    bool IsAccessible() const { return isAccessible; }
    void SetRandomObstacle();
    void SetRandomDecorationObject();
    void SetRandomActiveProp();
    void ForceHideObstacle();
    void TryToGetActiveProp();

private:
    void SetHighlightShown(bool shown);
    void SetHighlightSprite(const std::string& sprite);
};

}  // namespace game
