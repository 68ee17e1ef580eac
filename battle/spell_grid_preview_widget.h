#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class SpellGridPreviewRow;

// The small grid that shows which cells a spell or rune reaches, as far as its rows and tiles go.
class SpellGridPreviewWidget : public engine::Component {
public:
    std::vector<engine::Ref<SpellGridPreviewRow>> rows;

    // Row i shows row i of the pattern; the rows past the pattern's end stay hidden.
    void SetInfo(const std::vector<std::vector<int>>& range);
    void HideAllRows();
};

// A preview object named `name` with `rowCount` rows "rows0" … of `tileCount` tiles each.
engine::GameObject* SpellGridPreviewWidgetPrefab(engine::GameObject* parent, const std::string& name, int rowCount = 7,
                                                 int tileCount = 7);

}  // namespace game
