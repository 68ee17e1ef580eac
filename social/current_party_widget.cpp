/*
 * Shows the current party: its id, its members and the monsters of its encounter. SetInfo hides
 * the rows and asks the party room for both lists; the answers arrive through callbacks, and
 * ShowMembers and ShowMonsters write them into rows the prefab built beforehand. RefreshMembers
 * repeats just the member request. Nothing here adds rows later, so the row counts given to the
 * prefab limit what can be shown.
 */
#include "social/current_party_widget.h"

#include "engine/core/game_object.h"
#include "model/player_character.h"
#include "social/multiplayer_client.h"
#include "social/multiplayer_domain_converters.h"
#include "social/party_encounter_enemy_widget.h"
#include "social/party_member_widget.h"

#include <algorithm>

namespace game {

void CurrentPartyWidget::SetInfo() {
    const auto* own = PlayerCharacter::Instance();
    // No character or no party gives an empty text, which also clears the id of an earlier party.
    if (auto* t = currentPartyIdText.get()) t->SetText(own && own->partyId ? *own->partyId : std::string());
    auto* client = MultiplayerClient::Instance();
    // Hidden before the request: a callback that ran at once would otherwise have its fresh rows
    // hidden again. Without a client they stay hidden.
    for (auto& row : partyMemberWidgets)
        if (auto* r = row.get()) r->gameObject()->SetActive(false);
    if (client) {
        engine::Ref<CurrentPartyWidget> self(this);
        client->PartyRoomHandler().GetRoomMembers(
            [self](std::vector<DomainMultiplayerPlayer> members) {
                if (auto* w = self.get()) w->ShowMembers(members);
            },
            this);
    }
    for (auto& row : encounterEnemyWidgets)
        if (auto* r = row.get()) r->gameObject()->SetActive(false);
    if (client) {
        engine::Ref<CurrentPartyWidget> self(this);
        client->PartyRoomHandler().GetRoomMonsters(
            [self](std::vector<DomainMultiplayerMonster> monsters) {
                if (auto* w = self.get()) w->ShowMonsters(monsters);
            },
            this);
    }
    if (auto* scroll = scrollRect.get()) scroll->SetNormalizedPosition({0, 1});
}

// Unlike SetInfo, this leaves the present rows on screen until the answer comes; ShowMembers then
// hides any surplus.
void CurrentPartyWidget::RefreshMembers() {
    auto* client = MultiplayerClient::Instance();
    if (!client) return;
    engine::Ref<CurrentPartyWidget> self(this);
    client->PartyRoomHandler().GetRoomMembers(
        [self](std::vector<DomainMultiplayerPlayer> members) {
            if (auto* w = self.get()) w->ShowMembers(members);
        },
        this);
}

void CurrentPartyWidget::ShowMembers(const std::vector<DomainMultiplayerPlayer>& members) {
    auto* client = MultiplayerClient::Instance();
    // Read when the members arrive, not when they were asked for. With no known owner, no row is
    // marked as the owner's.
    const std::optional<std::string> owner = client ? client->PartyRoomHandler().Owner() : std::nullopt;
    const size_t shown = std::min(members.size(), partyMemberWidgets.size());
    // Walks the rows, not the members, so that rows left from a longer list get hidden. Three
    // members and five rows fill 0 to 2 and hide 3 and 4; with six members the sixth is not shown.
    for (size_t i = 0; i < partyMemberWidgets.size(); ++i) {
        auto* row = partyMemberWidgets[i].get();
        if (!row) continue;
        if (i >= shown) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const auto& member = members[i];
        row->SetInfo(FromDomainMultiplayerPlayer(member), member.isReadyInLobby, owner && *owner == member.characterId);
        row->gameObject()->SetActive(true);
    }
}

void CurrentPartyWidget::ShowMonsters(const std::vector<DomainMultiplayerMonster>& monsters) {
    const size_t shown = std::min(monsters.size(), encounterEnemyWidgets.size());
    for (size_t i = 0; i < encounterEnemyWidgets.size(); ++i) {
        auto* row = encounterEnemyWidgets[i].get();
        // A missing row still uses up its index, so the monster at that place is not shown.
        if (!row) continue;
        if (i >= shown) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->SetInfo(monsters[i]);
        row->gameObject()->SetActive(true);
    }
}

engine::GameObject* CurrentPartyWidgetPrefab(engine::GameObject* parent, int memberRows, int monsterRows) {
    auto* root = engine::GameObject::Create("currentPartyWidget", parent, false);
    auto* panel = root->AddComponent<CurrentPartyWidget>();
    panel->currentPartyIdText = engine::GameObject::Create("currentPartyIdText", root)->AddComponent<engine::Text>();
    auto* scroll = engine::GameObject::Create("scrollRect", root);
    panel->scrollRect = scroll->AddComponent<engine::ScrollRect>();
    auto* members = engine::GameObject::Create("members", scroll);
    for (int i = 0; i < memberRows; ++i)
        panel->partyMemberWidgets.push_back(PartyMemberWidgetPrefab(members)->GetComponent<PartyMemberWidget>());
    auto* monsters = engine::GameObject::Create("monsters", scroll);
    for (int i = 0; i < monsterRows; ++i)
        panel->encounterEnemyWidgets.push_back(
            PartyEncounterEnemyWidgetPrefab(monsters)->GetComponent<PartyEncounterEnemyWidget>());
    return root;
}

}  // namespace game
