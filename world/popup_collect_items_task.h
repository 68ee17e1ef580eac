#pragma once
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "model/random_source.h"
#include "ui/game_popup.h"

#include <string>

namespace game {

class CollectItemsTaskWidget;

// The collect-items task: a fresh offer to accept, or the accepted task to finish or cancel.
class PopupCollectItemsTask : public GamePopup {
public:
    engine::Ref<CollectItemsTaskWidget> collectItemsTaskWidget;
    engine::Ref<engine::GameObject> buttonCancel;
    engine::Ref<engine::GameObject> buttonFinish;
    engine::Ref<engine::GameObject> buttonAccept;

    void OverrideOpen() override;
    void OverrideClose() override;
    // A new offer when no task runs, otherwise the running task.
    void SetInfo(RandomSource& random = EngineRandom());
    void HandleAccept();
    // Closes a running task's view; an offer is declined, after a question, for 10 minutes.
    void HandleClosePopupByButton();
    // Asks, then ends the running task for 10 minutes once the server has the change.
    void HandleCancel();
    // Hands the items in for the pay, when the bag holds them all.
    void HandleFinish();

private:
    engine::Task<> CancelTask();
};

// The popup `name` with its view "collectItemsTaskWidget", the buttons "buttonCancel",
// "buttonFinish", "buttonAccept" and the close button "HandleClosePopupByButton".
PopupCollectItemsTask* PopupCollectItemsTaskPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
