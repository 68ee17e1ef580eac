#pragma once
#include "engine/core/component.h"
#include "engine/core/task.h"

namespace game {

// The buttons of the no-connection pane: ask the server's health again, or quit.
class ConnectionCheckPane : public engine::Component {
public:
    // Under the global loader: "Connected!" and the pane closes, or the pane stays with an
    // error toast.
    engine::Task<> RetryConnection();
    void CloseApp();
};

// Puts the component and its two buttons ("RetryConnection", "CloseApp") on the pane object.
void AddConnectionCheckButtons(engine::GameObject* pane);

// The notifications of a scene, with the buttons on its connection pane: the health loop may
// open the pane in any scene, and without them nothing would close it again.
engine::GameObject* NotificationsWithConnectionCheckPrefab(engine::GameObject* parent);

}  // namespace game
