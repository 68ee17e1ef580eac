#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "model/party_shard_item_script.h"
#include "model/random_source.h"
#include "social/chat_message_type.h"
#include "social/domain_multiplayer_monster.h"
#include "social/domain_multiplayer_player.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class CurrentPartyWidget;
class EmbedItemWidget;
class PlayerItem;
class ServerTimeCountdownTimerWidget;

// The party lobby of "PartyScene": create a party by paying a party shard, join one by id,
// mark ready, invite through the chat, and (the leader) start the party battle.
class PartyViewController : public engine::Component, public engine::FirstLivingInstanceWins<PartyViewController> {
public:
    engine::Ref<engine::Text> roomIdText;
    engine::Ref<engine::InputField> joinPartyInputField;
    engine::Ref<engine::GameObject> createPartyWrapper;
    engine::Ref<CurrentPartyWidget> currentPartyWidget;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<EmbedItemWidget> embedItemWidget;
    engine::Ref<engine::GameObject> sendInvitesWrapper;
    engine::Ref<engine::Text> partyLeaderText;
    engine::Ref<ServerTimeCountdownTimerWidget> serverTimeCountdownTimerWidget;

    // Buttons.
    void HandleCreatePartyRoom();
    void HandleJoinToPartyRoom();
    void HandleLeaveParty();
    void HandlePlay();
    void HandleBack();
    void HandleSendInviteToGlobalChat();
    void HandleSendInviteToGuildChat();

    // Called by the party room handler while the lobby is the active scene.
    void Refresh();
    void RefreshMembersList();
    void HardRefresh();
    void SetTimer(int totalSeconds);
    void OnHandlePlay();

    // Renders the whole screen from the character's party id and the join's result.
    engine::Task<> SetInfo();
    engine::Task<> LeaveParty();

    // The party's monsters drawn from a shard: each possible monster in order passes its
    // percent roll on `roll`; the passed ones are shuffled by keys from `generator`, which also
    // draws how many of them (3 to 6) are kept. None without a shard script.
    static std::vector<DomainMultiplayerMonster> DrawPartyMonsters(const PartyShardItemScript* script, RandomSource& roll,
                                                                   RandomSource& generator);
    // The shard script of the item, none when the content has none.
    static const PartyShardItemScript* ShardScriptOf(int itemId);

protected:
    void OnStart() override;

private:
    engine::Task<> CreateParty(std::shared_ptr<PlayerItem> shard);
    engine::Task<> JoinParty();
    engine::Task<> LeaveAndRefresh();
    engine::Task<> LeaveAndBack();
    void OnPlayersForStart(const std::vector<DomainMultiplayerPlayer>& members);
    void EnterBattle(const std::vector<DomainMultiplayerMonster>& monsters, const std::vector<DomainMultiplayerPlayer>& members);
    void SendInvite(ChatMessageType type, const char* question);
    void ShowNoParty();
};

// The lobby's screen: the controller, its panels and rows, the shard slot, the chat button and
// a mini chat.
engine::GameObject* PartyViewControllerPrefab(engine::GameObject* parent);
void BuildPartyScene();

}  // namespace game
