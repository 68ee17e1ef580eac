#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// The top bar's icon of an accepted collect-items task: the share of the items in the bag.
class CollectItemsTaskIcon : public engine::Component {
public:
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> completeIcon;
    engine::Ref<engine::GameObject> iconWrapper;

    // Redraws the icon from the character's task.
    void SetInfo();
    // The task's popup.
    void OnTap();

protected:
    void OnStart() override { SetInfo(); }
};

// The icon on an object `name` that is its button, holding "iconWrapper" with "progressText"
// and "completeIcon".
CollectItemsTaskIcon* CollectItemsTaskIconPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
