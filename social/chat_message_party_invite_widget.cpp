/*
 * Fills the invite panel of a chat row and carries out the join. SetInfo reads the invite record
 * from the line and keeps its party id; the button later calls HandleJoinToParty, which joins by
 * that stored id and not by the label. Joining sets the id on the character, starts a save, closes
 * the chat and loads the party scene, in that order.
 */
#include "social/chat_message_party_invite_widget.h"

#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "social/chat_message_data.h"
#include "social/chat_party_invite_message_data.h"
#include "social/chat_rich_text.h"
#include "social/popup_chat.h"
#include "ui/game_controller.h"
#include "ui/popup_controller.h"

namespace game {

// An empty encounter gives an empty text. A Wolf followed by a boss Dragon gives Wolf, a comma,
// then Dragon inside a red colour tag.
std::string ChatMessagePartyInviteWidget::EnemiesText(const std::vector<DomainMultiplayerMonster>& encounter) {
    std::string text;
    for (const auto& monster : encounter) {
        if (!text.empty()) text += ", ";
        // Escaped before the colour tag is put around it, so the tag still works while markup
        // inside the name does not.
        const std::string name = EscapeRichText(monster.monsterName);
        text += monster.isBoss ? "<color=red>" + name + "</color>" : name;
    }
    return text;
}

void ChatMessagePartyInviteWidget::SetInfo(const ChatMessage& message) {
    auto data = ReadChatMessageData<ChatPartyInviteMessageData>(message);
    if (!data) return;
    partyId = data->partyId;
    if (auto* label = partyIdText.get()) label->SetText(EscapeRichText(data->partyId));
    if (auto* label = enemiesText.get()) label->SetText(EnemiesText(data->encounter));
    // The button needs an open invite from someone else, while the badge depends on the open state
    // alone: the sender of an open invite sees neither.
    if (auto* b = button.get()) b->SetActive(data->isActive && !message.IsSelfMessage());
    if (auto* badge = notActiveBadge.get()) badge->SetActive(!data->isActive);
}

void ChatMessagePartyInviteWidget::HandleJoinToParty() {
    PlayerCharacter* own = PlayerCharacter::Instance();
    if (!own || !own->CanStartBattle()) return;
    auto* hub = PopupController::Instance();
    if (!hub) return;
    // The answer comes later, so the callback keeps its own copy of the id, captures nothing of
    // this widget and looks up each singleton again.
    const std::string party = partyId;
    hub->Confirm("Are you sure to join to the party?", [party] {
        PlayerCharacter* character = PlayerCharacter::Instance();
        if (!character) return;
        character->partyId = party;
        // Saved without waiting, as every part of the character is.
        engine::Detach(CharacterRepository().UpdatePartyId(party));
        if (auto* popups = PopupController::Instance()) {
            if (auto* chat = popups->PopupChat()) chat->OverrideClose();
        }
        if (auto* game = GameController::Instance()) game->LoadScene("PartyScene");
    });
}

engine::GameObject* ChatMessagePartyInviteWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("partyInviteWidget", parent);
    auto* widget = root->AddComponent<ChatMessagePartyInviteWidget>();
    widget->partyIdText = engine::GameObject::Create("partyIdText", root)->AddComponent<engine::Text>();
    widget->enemiesText = engine::GameObject::Create("enemiesText", root)->AddComponent<engine::Text>();
    // Named after its field: scripts and players find the join button as `button`.
    auto* button = engine::GameObject::Create("button", root);
    engine::Ref<ChatMessagePartyInviteWidget> self(widget);
    button->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleJoinToParty();
    });
    widget->button = button;
    auto* badge = engine::GameObject::Create("notActiveBadge", root, false);
    badge->AddComponent<engine::Text>("Not active");
    widget->notActiveBadge = badge;
    return root;
}

}  // namespace game
