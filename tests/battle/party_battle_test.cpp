// The party battle on the battle's test scene: the sending gate, the events received from the
// other clients, the allies placed for the other members and the turns the room names.
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter.h"
#include "battle/main_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "net/character_entity.h"
#include "social/battle_multiplayer_manager.h"
#include "social/battle_status_message.h"
#include "social/player_character_name_id_message.h"
#include "social/multiplayer_turn_battle_manager.h"
#include "social/room_payload.h"
#include "social/summon_message.h"
#include "social/sync_hp_message.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using engine::json::Json;

// One call of the send listener, with type and payload copied by value so that a test can read
// them long after the call has returned.
struct Sent {
    MultiplayerMessageType type;
    Json payload;
};

// Two records of outgoing traffic are in play. The fixture's own list holds what reached the send
// listener, while the harness's SentToParty also holds messages that were offered but held back,
// so comparing the two tells a blocked message from one that was never offered.
class PartyBattleTest : public ::testing::Test {
protected:
    PartyBattleTest() {
        BattleMultiplayerManager::sendListener = [this](MultiplayerMessageType type, const Json& payload) {
            sent.push_back({type, payload});
        };
    }
    // The listener is static and captures this fixture, so it must be cleared before the fixture
    // goes. The destructor body runs before the members are destroyed, so nothing the harness
    // might send during its own teardown can reach the already destroyed list.
    ~PartyBattleTest() override { BattleMultiplayerManager::sendListener = nullptr; }

    // Builds another party member as the room would describe it. A weapon or ammo id of 0 leaves
    // that slot unset, which is how the reach test gets a member with nothing equipped.
    static std::shared_ptr<CharacterEntity> Member(const std::string& id, const std::string& name, int weapon = 0,
                                                   int ammo = 0) {
        auto entity = std::make_shared<CharacterEntity>();
        entity->id = id;
        entity->characterName = name;
        entity->prof = CharacterProf::Druid;
        InventoryGetEntity inventory;
        if (weapon) inventory.weapon = EqItemSaveData{weapon, 1, 0, false, 0, 0, 0, ""};
        if (ammo) inventory.ammo = EqItemSaveData{ammo, 10, 0, false, 0, 0, 0, ""};
        entity->playerInventory = inventory;
        return entity;
    }

    // The Slime is added to the catalogue first because the encounter refers to it by name. It
    // gets the id "m1", which the tests use as target, and it takes enemy index 0; the members
    // passed in become allies from index 1 on.
    std::shared_ptr<Encounter> PartyEncounter(std::vector<std::shared_ptr<CharacterEntity>> members = {}) {
        h.AddMonster("Slime", 30);
        auto encounter = std::make_shared<Encounter>();
        encounter->isMultiplayerBattle = true;
        encounter->multiplayerMonsters = {{"m1", "Slime", false, false}};
        for (auto& m : members) encounter->multiplayerPlayers.push_back(m);
        return encounter;
    }

    BattleMultiplayerManager* Relay() { return h.Battle()->battleMultiplayerManager.get(); }
    MultiplayerTurnBattleManager* PartyTurns() { return h.Battle()->multiplayerTurnBattleManager.get(); }
    // Index 0 is the Slime "m1" in a battle started from PartyEncounter.
    BattleCharacter* Char(size_t k) { return h.Enemy(k)->battleCharacter.get(); }

    // The character whose HP is set is named by instigatorId; targetId stays unset. SyncHp("m1",
    // 7, 40) therefore sets the Slime to 7 of 40.
    static BattleMessage SyncHp(const std::string& id, int current, int max) {
        BattleMessage m;
        m.type = MultiplayerBattleEventType::SyncHp;
        m.instigatorId = id;
        m.objectValue = ToRoomPayload(SyncHpMessage{current, max});
        return m;
    }
    // Flattens the record to names in sending order, so that one comparison checks both the
    // messages and their sequence. A battle message carries its inner type as a suffix, such as
    // "BattleMessage:SyncHp", and a payload without a type shows as "?".
    std::vector<std::string> SentTypes() {
        std::vector<std::string> out;
        for (const auto& s : sent) {
            std::string name = ToRoomPayload(s.type).get<std::string>();
            if (s.type == MultiplayerMessageType::BattleMessage) name += ":" + s.payload.value("type", std::string("?"));
            out.push_back(name);
        }
        return out;
    }

    BattleHarness h;
    std::vector<Sent> sent;
};

// A default encounter lacks the party flag that PartyEncounter sets. The listener must hear
// nothing, while the harness still counts one offer, so the offer is recorded ahead of the gate.
TEST_F(PartyBattleTest, NothingIsSentOutsideAPartyBattle) {
    ASSERT_TRUE(h.StartBattle(std::make_shared<Encounter>()));
    Relay()->SendMessage(MultiplayerMessageType::BattleMessage, SyncHp("c1", 5, 10));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(h.SentToParty().size(), 1u) << "the offer is still heard";
}

// The same send is tried alive and dead. Alive, the message keeps its content and gains the
// player's name; dead, its payload is replaced by the player's own HP, whatever was handed in.
TEST_F(PartyBattleTest, AliveTheNameIsStampedDeadEverySendIsTheOwnHp) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    // Starting the battle sends messages of its own, so the record is emptied to make the
    // following counts exact.
    sent.clear();
    BattleMessage hit;
    hit.type = MultiplayerBattleEventType::DealDamageToTarget;
    hit.instigatorId = "c1";
    hit.targetId = "m1";
    Relay()->SendMessage(MultiplayerMessageType::BattleMessage, hit);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload["characterName"], "Tester");
    EXPECT_EQ(sent[0].payload["type"], "DealDamageToTarget");

    // Death is written directly into the player's state, so the sends below meet a dead player
    // without any fight having taken place.
    auto& own = *h.States()->playerBattleState;
    own.isDead = true;
    own.currentHp = 0;
    sent.clear();
    Relay()->SendMessage(MultiplayerMessageType::BattleMessage, hit);
    Relay()->SendMessage(MultiplayerMessageType::EndMultiplayerTurn, PlayerCharacterNameIdMessage());
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& s : sent) {
        EXPECT_EQ(s.payload["type"], "SyncHp");
        EXPECT_EQ(s.payload["instigatorId"], "c1");
        // The replacement payload carries an empty name, so the name stamping seen above does not
        // apply to it.
        EXPECT_EQ(s.payload["characterName"], "");
        EXPECT_EQ(s.payload["objectValue"], (Json{{"currentHp", 0}, {"maxHp", own.maxHp}}));
    }
    // Only the payload is swapped. The outer type stays, so a dead player's end of turn still goes
    // out as EndMultiplayerTurn and not as a battle message.
    EXPECT_EQ(sent[1].type, MultiplayerMessageType::EndMultiplayerTurn);
}

// A received event must change the local battle without going back to the room, or the clients
// would keep repeating each other's hits.
TEST_F(PartyBattleTest, ReceivedDamageAppliesWithoutBeingSentOn) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    auto& slime = *Char(0)->battleState;
    const int before = slime.currentHp;
    sent.clear();
    // Offers made while the battle started are counted here, so the loop further down looks just
    // at those made after the hit arrived. It rules out a repeated damage message but allows
    // offers of other types.
    const size_t offers = h.SentToParty().size();
    BattleMessage hit;
    hit.type = MultiplayerBattleEventType::DealDamageToTarget;
    hit.instigatorId = "c1";
    hit.targetId = "m1";
    // The value is subtracted as it stands: a hit of 4 must leave the Slime at before - 4.
    hit.objectValue = {{"value", 4}, {"isHit", true}, {"blockType", "Armor"}};
    Relay()->OnBattleMessage(hit);
    EXPECT_EQ(slime.currentHp, before - 4);
    for (size_t i = offers; i < h.SentToParty().size(); ++i)
        EXPECT_NE(h.SentToParty()[i].second.type, MultiplayerBattleEventType::DealDamageToTarget);
    EXPECT_TRUE(sent.empty());

    // Nobody by those ids: logged and dropped.
    hit.targetId = "nobody";
    Relay()->OnBattleMessage(hit);
    EXPECT_TRUE(h.LogEntries().Has("ExecDealDamageToTarget.Cannot find instigator or target!"));
    // A value that does not read as a hit is dropped with a Warning.
    hit.targetId = "m1";
    // A plain string stands where an object is expected. HP stays at before - 4, which shows that
    // the first hit counted once and neither of the two bad messages added to it.
    hit.objectValue = "not a hit";
    Relay()->OnBattleMessage(hit);
    EXPECT_EQ(slime.currentHp, before - 4);
}

// The message supplies the kind, the two ids and the interval, but the status object is built
// locally from its kind. Interval 1500 is taken over, while the 99 stacks sent give way to the
// kind's own 5.
TEST_F(PartyBattleTest, AReceivedStatusIsRebuiltFromItsKindAndRegisteredWithoutBeingSentOn) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    BattleMessage message;
    message.type = MultiplayerBattleEventType::BattleStatus;
    message.instigatorId = "c1";
    message.targetId = "m1";
    BattleStatusMessage status;
    status.type = BattleStatusType::Paralyze;
    status.interval = 1500;
    status.stacks = 99;
    message.objectValue = ToRoomPayload(status);
    const size_t offers = h.SentToParty().size();
    Relay()->OnBattleMessage(message);
    std::shared_ptr<BattleStatus> paralysis = h.Controller()->battleStatusManager->GetBattleStatus(BattleStatusType::Paralyze);
    ASSERT_NE(paralysis, nullptr);
    EXPECT_EQ(paralysis->target.get(), Char(0));
    EXPECT_EQ(paralysis->interval, 1500);
    EXPECT_EQ(paralysis->stacks, 5) << "the stacks come from the kind, not the message";
    // Stricter than in the damage test: registering the received status may not offer any message
    // at all to the party.
    EXPECT_EQ(h.SentToParty().size(), offers);

    // A support status whose spell nobody knows builds nothing.
    status.type = BattleStatusType::Guard;
    // Guard is rebuilt through its spell, which is looked up by name. With no such spell the
    // builder returns null, and the null must be logged and not registered.
    status.gameSpellName = "No Such Spell";
    message.objectValue = ToRoomPayload(status);
    Relay()->OnBattleMessage(message);
    EXPECT_TRUE(h.LogEntries().Has("ExecBattleStatus: status is null"));
    EXPECT_EQ(h.Controller()->battleStatusManager->GetBattleStatus(BattleStatusType::Guard), nullptr);
}

// The gate for received events reads the isDead flag: currentHp is left alone here, and still the
// sync to 1 of 30 has no effect on the Slime.
TEST_F(PartyBattleTest, AfterTheOwnDeathReceivedEventsChangeNothing) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    auto& slime = *Char(0)->battleState;
    const int before = slime.currentHp;
    h.States()->playerBattleState->isDead = true;
    Relay()->OnBattleMessage(SyncHp("m1", 1, 30));
    EXPECT_EQ(slime.currentHp, before);
}

// A sync overwrites both current and maximum HP. At 7 of 40 the Slime lives on with its new
// maximum; at 0 it must also be marked dead, not just left with empty HP.
TEST_F(PartyBattleTest, ASyncHpOfZeroKillsTheNamedCharacter) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    auto& slime = *Char(0)->battleState;
    Relay()->OnBattleMessage(SyncHp("m1", 7, 40));
    EXPECT_EQ(slime.currentHp, 7);
    EXPECT_EQ(slime.maxHp, 40);
    EXPECT_FALSE(slime.isDead);
    Relay()->OnBattleMessage(SyncHp("m1", 0, 40));
    EXPECT_TRUE(slime.isDead);
}

// An unknown monster name must leave the list of states untouched. The same id "s-1" then works
// with a known name, so the failed attempt has not used it up, and the new state is appended at
// the end with that id.
TEST_F(PartyBattleTest, ASummonOfAnUnknownMonsterStops) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    const size_t states = h.States()->enemiesBattleStates.size();
    BattleMessage summon;
    summon.type = MultiplayerBattleEventType::Summon;
    summon.instigatorId = "m1";
    summon.objectValue = ToRoomPayload(SummonMessage{"Nothing Such", {4, 4, 0}, "s-1"});
    Relay()->OnBattleMessage(summon);
    EXPECT_EQ(h.States()->enemiesBattleStates.size(), states);
    summon.objectValue = ToRoomPayload(SummonMessage{"Slime", {4, 4, 0}, "s-1"});
    Relay()->OnBattleMessage(summon);
    ASSERT_EQ(h.States()->enemiesBattleStates.size(), states + 1);
    EXPECT_EQ(h.States()->enemiesBattleStates.back()->multiplayerId, "s-1");
}

// The reach is 4 when a Distance weapon can be used and 0 otherwise. A spear needs no ammunition;
// the crossbow reaches 4 with the Bolt but 0 with the Pebble, whose weapon type is Ammunition. A
// sword, empty hands and the unknown id 99999 all give 0.
TEST_F(PartyBattleTest, AnAllysReachComesFromItsWeaponOrItsAmmunition) {
    auto crossbow = MakeItem(7101, "Crossbow", 100, SlotType::TwoHanded, WeaponType::Distance);
    // Having an ammoType is what makes the crossbow's reach depend on the ammunition equipped,
    // unlike the spear's.
    crossbow->ammoType = "bolt";
    h.items.items.push_back(crossbow);
    h.items.items.push_back(MakeItem(7102, "Bolt", 1, SlotType::Ammo, WeaponType::Distance));
    h.items.items.push_back(MakeItem(7103, "Pebble", 1, SlotType::Ammo, WeaponType::Ammunition));
    struct Case {
        int weapon;
        int ammo;
        int range;
    };
    // The catalogue's spear is a Distance weapon; arrows are ammunition of another kind.
    for (const Case c : {Case{items::kSpear, 0, 4}, Case{7101, 7102, 4}, Case{7101, 7103, 0}, Case{items::kSword, 0, 0},
                         Case{0, 0, 0}, Case{99999, 0, 0}}) {
        auto data = BattleMultiplayerManager::MultiplayerAllyData(Member("c-2", "Brenna", c.weapon, c.ammo));
        EXPECT_EQ(data->targetRange, c.range) << c.weapon << " " << c.ammo;
        // Every ally shares this catalogue name, which is also the name of the model added in the
        // next test. The member's own name travels separately in multiplayerName.
        EXPECT_EQ(data->name, "Multiplayer Player");
        EXPECT_TRUE(data->isAlly && data->isMultiplayerPlayer);
        EXPECT_EQ(data->multiplayerName, "Brenna");
        EXPECT_EQ(data->hp, 100);
        EXPECT_EQ(data->characterProf, CharacterProf::Druid);
    }
}

// The states follow the encounter's order: the Slime first, then the members as listed. That makes
// states[1] "c-2" and states[2] "c-3".
TEST_F(PartyBattleTest, AlliesArePlacedOnTheFirstSpawnCellInListOrderWithTheirIds) {
    // The allies' model.
    h.AddMonster("Multiplayer Player", 100);
    ASSERT_TRUE(h.StartBattle(PartyEncounter({Member("c-2", "Brenna", items::kSword), Member("c-3", "Cato", items::kSword)})));
    // Held by reference, so the checks after the removal see the live states and not a copy taken
    // earlier.
    const auto& states = h.States()->enemiesBattleStates;
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1]->multiplayerId, "c-2");
    EXPECT_EQ(states[2]->multiplayerId, "c-3");
    // The states are there as soon as the battle starts, but the characters on the scene appear
    // over later frames, so the positions can be read only after this wait.
    ASSERT_TRUE(h.RunUntil([&] { return h.Battle()->enemies.size() == 3; }));
    // Both allies are expected on this one cell; sharing it is accepted when they are placed.
    const auto first = h.Node(3, 3)->worldPosition;
    for (size_t k : {1u, 2u}) {
        const auto p = h.Enemy(k)->gameObject()->transform().position();
        EXPECT_FLOAT_EQ(p.x, first.x);
        EXPECT_FLOAT_EQ(p.y, first.y);
    }
    // A member who leaves loses its ally.
    ASSERT_TRUE(h.RunUntil([&] { return h.Controller()->GetBattleCharacterByMultiplayerId("c-3") != nullptr; }));
    // Makes sure the zero found below comes from the removal and was not there before.
    ASSERT_GT(states[2]->currentHp, 0);
    const int other = states[1]->currentHp;
    Relay()->MultiplayerEventExecutor().DestroyMultiplayerCharacter("c-3");
    EXPECT_EQ(states[2]->currentHp, 0);
    EXPECT_TRUE(states[2]->isDead);
    EXPECT_EQ(states[1]->currentHp, other);
    // An id without a character must be tolerated, since the call names whoever left and not a
    // known ally.
    Relay()->MultiplayerEventExecutor().DestroyMultiplayerCharacter("nobody");
}

// The battle is opened but not started, and the flag is forced back to false, so the turn change
// arrives before the turn manager is ready. Hiding the pane must not depend on that flag.
TEST_F(PartyBattleTest, TheStartingPaneIsHiddenByTheFirstTurnChangeEvenBeforeInitialize) {
    ASSERT_TRUE(h.OpenBattle(PartyEncounter()));
    auto* turns = PartyTurns();
    auto* pane = engine::GameObject::Create("partyStartingPane");
    turns->partyStartingPane = pane;
    turns->isInitialized = false;
    turns->OnCurrentPlayerTurnChange("Brenna");
    EXPECT_FALSE(pane->activeSelf());
}

// The own turn starts in two steps: the turn change asks the room for the monsters' states, and
// their arrival starts the turn. Starting at the first step would let the player act on outdated
// monsters.
TEST_F(PartyBattleTest, TheOwnTurnWaitsForTheMonsterStates) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    ASSERT_TRUE(PartyTurns()->isInitialized);
    // Being ready is the first message of a party battle, ahead of anything sent about turns.
    EXPECT_EQ(SentTypes().front(), "PlayerIsReadyToBattle");
    sent.clear();

    // Another player's turn: only the own HP goes out.
    PartyTurns()->OnCurrentPlayerTurnChange("Brenna");
    EXPECT_EQ(SentTypes(), std::vector<std::string>{"BattleMessage:SyncHp"});
    EXPECT_TRUE(h.LogEntries().Has("Current turn: Brenna"));
    EXPECT_EQ(h.Controller()->battleUiController->playerCurrentTurnWidgetText->text(), "Brenna");
    sent.clear();

    // "Tester" is the player's own name, so this change is recognised as the own turn and adds the
    // request, with an empty object as payload, after the HP sync.
    PartyTurns()->OnCurrentPlayerTurnChange("Tester");
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"BattleMessage:SyncHp", "GetMonstersState"}));
    EXPECT_EQ(sent[1].payload, Json::object());
    // The serial moves when a turn starts. Letting time pass without a change shows that the turn
    // really waits and is not merely delayed by a frame.
    const uint64_t serial = h.Turns()->turnSerial;
    h.RunFor(1);
    EXPECT_EQ(h.Turns()->turnSerial, serial) << "the own turn starts only with the monster states";

    // The answer is applied and the turn started in the same call: this report leaves "m1" dead
    // locally, and the serial moves on.
    PartyTurns()->SetMonstersStateBeforeTurnStart({{"m1", "Slime", false, false}});
    EXPECT_TRUE(Char(0)->battleState->isDead);
    EXPECT_EQ(h.Turns()->currentIndexTurn, 1);
    EXPECT_GT(h.Turns()->turnSerial, serial);
}

// States that arrive while the battle has not begun are refused with an error report. The
// comparison with a one-element list also rules out a second report.
TEST_F(PartyBattleTest, MonsterStatesBeforeTheBattleBeginsAreReportedAndStartNoTurn) {
    ASSERT_TRUE(h.OpenBattle(PartyEncounter()));
    h.Battle()->isBattleBegun = false;
    PartyTurns()->SetMonstersStateBeforeTurnStart({});
    h.Settle();
    EXPECT_EQ(h.ErrorReports(), std::vector<std::string>{"SetMonstersStateBeforeTurnStart.battle_is_not_begun"});
}

// The order counts: the HP must go out before the end of turn, so that the others hold the right
// value when the next turn begins.
TEST_F(PartyBattleTest, TheEndOfTheOwnTurnSyncsHpThenReportsTheEnd) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    sent.clear();
    PartyTurns()->HandleEndPlayerTurnEnd();
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"BattleMessage:SyncHp", "EndMultiplayerTurn"}));
    EXPECT_EQ(sent[1].payload, (Json{{"characterName", "Tester"}, {"characterId", "c1"}}));
}

// The requested id is stored even though no monster has it, but the lookup then fails and
// everything after it is skipped: no turn starts, nothing is sent and no control is logged.
TEST_F(PartyBattleTest, ControllingAnUnknownMonsterStartsNothing) {
    ASSERT_TRUE(h.StartBattle(PartyEncounter()));
    sent.clear();
    const uint64_t serial = h.Turns()->turnSerial;
    PartyTurns()->ControlMonster("nobody");
    EXPECT_EQ(PartyTurns()->currentControlMonsterUniqId, "nobody");
    EXPECT_EQ(h.Turns()->turnSerial, serial);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(h.LogEntries().Has("Enemy under control: nobody"));
}

}  // namespace
}  // namespace game::testing
