/*
 * Takes the player from the popup into the shared map. The button starts a detached coroutine that
 * joins the room, prepares an encounter for the map's background, sends the Join message and loads
 * the scene. The popup closes at the end whether or not the room was joined.
 */
#include "social/popup_zanth_life.h"

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/ui/button.h"
#include "model/player_feedback.h"
#include "net/character_entity.h"
#include "social/multiplayer_client.h"
#include "social/room_payload.h"
#include "social/zanth_life_message.h"
#include "ui/game_controller.h"
#include "ui/translate_component.h"

#include <memory>

namespace game {

void PopupZanthLife::HandleEnterZanthLife() { engine::Detach(EnterZanthLife()); }

engine::Task<> PopupZanthLife::EnterZanthLife() {
    player_feedback::ShowGlobalLoader();
    auto* multiplayer = MultiplayerClient::Instance();
    if (multiplayer) co_await multiplayer->ZanthLifeRoomHandler().Join();
    // Looked up again because the client may have gone while the join was suspended.
    multiplayer = MultiplayerClient::Instance();
    // Join also returns normally after a failure, so the connection state is what tells whether
    // the room was entered.
    if (multiplayer && multiplayer->ZanthLifeRoomHandler().IsConnected()) {
        // The map only borrows the encounter for its grid's background: no battle starts.
        auto encounter = std::make_shared<Encounter>();
        encounter->isZanthLife = true;
        encounter->gridBackground = "castle";
        // Set before the scene loads, so the map finds its background there.
        if (auto* encounters = EncounterManager::Instance()) encounters->currentEncounter = encounter;
        ZanthLifeMessage join;
        join.type = ZanthLifeMessageType::Join;
        join.objectValue = ToRoomPayload(CharacterEntity::FromPlayerCharacter());
        multiplayer->ZanthLifeRoomHandler().SendMessage(std::move(join));
        player_feedback::HideGlobalLoader();
        if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::ZanthLifeSceneName);
    }
    player_feedback::HideGlobalLoader();
    OverrideClose();
}

PopupZanthLife* PopupZanthLifePrefab(engine::GameObject* parent, const std::string& name) {
    auto* popup = BuildPopup<PopupZanthLife>(parent, name);
    auto* root = popup->gameObject();
    // The listener keeps a Ref instead of the raw pointer, so a click that comes after the popup
    // is gone does nothing.
    engine::Ref<PopupZanthLife> self(popup);
    auto* enter = engine::GameObject::Create("HandleEnterZanthLife", root);
    enter->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleEnterZanthLife();
    });
    AddTranslatedText(enter, "Enter");
    return popup;
}

}  // namespace game
