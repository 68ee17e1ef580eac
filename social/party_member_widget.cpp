/*
 * Fills, blanks and builds one member row of the party panel. SetInfo keeps the shown ready state
 * in `_isReady`, and a click on the toggle sends its opposite to the party room. Nothing here
 * flips the row on a click; it changes when SetInfo is called again with the new state.
 */
#include "social/party_member_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "social/guild_member_widget.h"
#include "social/multiplayer_client.h"
#include "ui/base_character_avatar.h"
#include "ui/translate_component.h"

namespace game {

void PartyMemberWidget::SetInfo(const CharacterEntity& entity, bool isReady, bool isPartyLeader) {
    _isReady = isReady;
    if (auto* badge = partyLeaderBadge.get()) badge->SetActive(isPartyLeader);
    if (auto* avatar = baseCharacterAvatar.get()) {
        // Clear switches the avatar's object off, so it is switched on again before it is filled.
        // Animations are stopped first, so none started for the former member runs on under the
        // new one.
        avatar->gameObject()->SetActive(true);
        avatar->StopAnimations();
        avatar->SetInfo(entity);
    }
    if (auto* t = profLevelText.get()) t->SetText(ProfLevelText(entity));
    if (auto* t = nameText.get()) t->SetText(entity.characterName);
    const auto* own = PlayerCharacter::Instance();
    // The own row is found by character id, not by name or position. While no own character is
    // loaded, no row offers the toggle.
    if (auto* toggle = isReadyButton.get()) toggle->SetActive(own != nullptr && entity.id == own->characterId);
    if (auto* badge = isReadyBadge.get()) badge->SetActive(isReady);
    if (auto* badge = notReadyBadge.get()) badge->SetActive(!isReady);
}

// Blanks a row that has no member, with the same "---" texts the prefab starts with.
void PartyMemberWidget::Clear() {
    if (auto* avatar = baseCharacterAvatar.get()) {
        avatar->StopAnimations();
        avatar->gameObject()->SetActive(false);
    }
    if (auto* t = profLevelText.get()) t->SetText("---");
    if (auto* t = nameText.get()) t->SetText("---");
}

void PartyMemberWidget::HandleToggleIsReady() {
    auto* client = MultiplayerClient::Instance();
    if (!client) return;
    // A row showing ready (`_isReady` true) sends false. `_isReady` stays as it is until the next
    // SetInfo, so two quick clicks send the same value twice instead of cancelling out.
    engine::Detach(client->PartyRoomHandler().SendMessage(MultiplayerMessageType::PlayerReadyStateInLobby,
                                                          engine::json::Json(!_isReady)));
}

engine::GameObject* PartyMemberWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("partyMemberWidget", parent, false);
    auto* row = root->AddComponent<PartyMemberWidget>();
    auto* avatar = BaseCharacterAvatarPrefab(root, nullptr);
    avatar->SetName("baseCharacterAvatar");
    row->baseCharacterAvatar = avatar->GetComponent<BaseCharacterAvatar>();
    row->profLevelText = engine::GameObject::Create("profLevelText", root)->AddComponent<engine::Text>("---");
    row->nameText = engine::GameObject::Create("nameText", root)->AddComponent<engine::Text>("---");
    auto* toggle = engine::GameObject::Create("isReadyButton", root, false);
    // The listener holds a Ref instead of the raw pointer, so a click that arrives after the row
    // is gone does nothing.
    engine::Ref<PartyMemberWidget> self(row);
    toggle->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleToggleIsReady();
    });
    row->isReadyButton = toggle;
    auto* ready = engine::GameObject::Create("isReadyBadge", root, false);
    AddTranslatedText(ready, "Ready");
    row->isReadyBadge = ready;
    auto* notReady = engine::GameObject::Create("notReadyBadge", root, false);
    AddTranslatedText(notReady, "Not ready");
    row->notReadyBadge = notReady;
    auto* leader = engine::GameObject::Create("partyLeaderBadge", root, false);
    AddTranslatedText(leader, "Leader");
    row->partyLeaderBadge = leader;
    return root;
}

}  // namespace game
