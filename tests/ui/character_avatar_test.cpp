/*
 * Checks how a character avatar turns game items, inventories and hair choices into sprites on its
 * rig. A fixture fills an item database from a table, makes it the current instance and builds an
 * avatar whose sprite collection matches that table. The tests then dress the avatar by single
 * item, from the played character, from another player's entity or from a companion's item names,
 * and read the result back from the rig. Two helpers do the reading: one gives the sprite on a
 * part, the other counts the dressed parts, which shows that nothing else was drawn.
 */
#include "engine/testing/test_engine.h"
#include "model/ai_player.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/character_entity.h"
#include "tests/model/log_capture.h"
#include "ui/base_character_avatar.h"
#include "ui/character_creator_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::EquipmentPart;
using game::SlotType;
using game::WeaponType;

// One row of the item table. The slot and weapon type, and for distance weapons the name too,
// decide the part an item is drawn on; sprite is the name looked up in the collection.
struct ItemSpec {
    int id;
    const char* name;
    SlotType slot;
    WeaponType weapon;
    const char* sprite;
};

// Every sprite the items below name is in the collection but "missing_sprite".
const ItemSpec kItems[] = {
    {1, "short sword", SlotType::OneHanded, WeaponType::Sword, "short_sword"},
    {2, "great maul", SlotType::TwoHanded, WeaponType::Club, "great_maul"},
    {3, "light crossbow", SlotType::TwoHanded, WeaponType::Distance, "light_crossbow"},
    {4, "Crossbow of dawn", SlotType::TwoHanded, WeaponType::Distance, "dawn_bow"},
    {5, "yew bow", SlotType::TwoHanded, WeaponType::Distance, "yew_bow"},
    {6, "oak shield", SlotType::Shield, WeaponType::Shield, "oak_shield"},
    {7, "iron cap", SlotType::Head, WeaponType::Armor, "iron_cap"},
    {8, "chain mail", SlotType::Body, WeaponType::Armor, "chain_mail"},
    {9, "gold ring", SlotType::Ring, WeaponType::None, "chain_mail"},
    {10, "amber amulet", SlotType::Amulet, WeaponType::None, "chain_mail"},
    {11, "leather legs", SlotType::Legs, WeaponType::Armor, "chain_mail"},
    {12, "soft boots", SlotType::Feet, WeaponType::Armor, "chain_mail"},
    {13, "arrow", SlotType::Ammo, WeaponType::Ammunition, "chain_mail"},
    {14, "odd helmet", SlotType::Head, WeaponType::Armor, "missing_sprite"},
};

// Sprites are grouped by the list an item's part draws from, so a sprite is found only if the
// right list is searched. The cap sits in the armor list beside the mail, as helmets have no list
// of their own here. Five hair styles make 0 to 4 the valid hair indexes.
std::shared_ptr<engine::SpriteCollection> Collection() {
    auto c = std::make_shared<engine::SpriteCollection>();
    c->armor = {{"iron_cap"}, {"chain_mail"}};
    c->meleeWeapon1H = {{"short_sword"}};
    c->meleeWeapon2H = {{"great_maul"}};
    c->bow = {{"yew_bow"}, {"dawn_bow"}};
    c->crossbow = {{"light_crossbow"}};
    c->shield = {{"oak_shield"}};
    for (int i = 0; i < 5; ++i) c->hair.push_back({"hair_" + std::to_string(i)});
    return c;
}

// An equipped item as another player's inventory holds it: just an id and a quantity, so the
// avatar has to look the item up in the database.
game::EqItemSaveData Saved(int itemId) {
    game::EqItemSaveData item;
    item.itemId = itemId;
    item.qty = 1;
    return item;
}

// Gives each test a fresh engine, a filled item database and a started avatar with a bare rig.
class CharacterAvatarTest : public ::testing::Test {
protected:
    CharacterAvatarTest() {
        for (const auto& entry : kItems) {
            auto item = std::make_shared<game::GameItem>();
            item->id = entry.id;
            item->name = entry.name;
            item->slotTypeEnum = entry.slot;
            item->weaponTypeEnum = entry.weapon;
            item->spriteName = entry.sprite;
            database.items.push_back(item);
        }
        // Done before the avatar exists, because ids and names handed to the avatar later are
        // resolved through the current database instance and not through an argument.
        database.TryBecomeInstance();
        avatar = engine::Instantiate([](engine::GameObject* parent) {
                     return game::BaseCharacterAvatarPrefab(parent, Collection());
                 })->GetComponent<game::BaseCharacterAvatar>();
        te.Step();
    }
    // AppendPlayerEq takes no character and finds it through the shared instance. Clearing that
    // here keeps one test's character from reaching the next test.
    ~CharacterAvatarTest() override { game::PlayerCharacter::SetInstance(nullptr); }

    engine::CharacterRig& Rig() { return *avatar->characterRig; }
    // A bare part gives nullopt, so one call serves both kinds of check: whether a part is dressed
    // at all, and which sprite it shows.
    std::optional<std::string> Shown(EquipmentPart part) {
        const auto& sprite = Rig().Equipped(part);
        return sprite ? std::optional<std::string>(sprite->name) : std::nullopt;
    }
    std::shared_ptr<const game::GameItem> Item(int id) { return database.GetItemById(id); }
    std::shared_ptr<game::PlayerItem> Stack(int id) {
        auto stack = std::make_shared<game::PlayerItem>();
        stack->SetGameItem(Item(id));
        stack->qty = 1;
        return stack;
    }
    // Goes through every part of the rig and adds 1 for each that holds a sprite. Together with
    // Shown it proves that an item was drawn on its own part and nowhere else.
    int EquippedCount() {
        int n = 0;
        for (int p = 0; p < engine::kEquipmentPartCount; ++p)
            n += Rig().Equipped(static_cast<EquipmentPart>(p)).has_value();
        return n;
    }

    // Declared first, so the engine is up before the constructor body creates objects and is
    // destroyed after the other members.
    engine::testing::TestEngine te;
    game::ItemDatabase database;
    game::BaseCharacterAvatar* avatar = nullptr;
};

TEST_F(CharacterAvatarTest, EachSlotDrawsOnItsPart) {
    struct Case {
        int itemId;
        std::optional<EquipmentPart> part;
        const char* sprite;
    };
    const Case cases[] = {
        {1, EquipmentPart::MeleeWeapon1H, "short_sword"},
        {2, EquipmentPart::MeleeWeapon2H, "great_maul"},
        {3, EquipmentPart::Crossbow, "light_crossbow"},
        // The crossbow test is case-sensitive: a capital first letter is a bow.
        {4, EquipmentPart::Bow, "dawn_bow"},
        {5, EquipmentPart::Bow, "yew_bow"},
        {6, EquipmentPart::Shield, "oak_shield"},
        {7, EquipmentPart::Helmet, "iron_cap"},
        {8, EquipmentPart::Armor, "chain_mail"},
        {9, std::nullopt, nullptr},
        {10, std::nullopt, nullptr},
        {11, std::nullopt, nullptr},
        {12, std::nullopt, nullptr},
        {13, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        // Clears the previous case, whose sprite would otherwise be counted in this one.
        Rig().UnEquipAll();
        avatar->EquipGameItem(*Item(c.itemId));
        // The items without a part all name chain_mail, a sprite that is in the collection. The
        // rig stays bare because of their slot, not because a sprite could not be found.
        if (!c.part) {
            EXPECT_EQ(EquippedCount(), 0) << "item " << c.itemId;
            continue;
        }
        EXPECT_EQ(EquippedCount(), 1) << "item " << c.itemId;
        EXPECT_EQ(Shown(*c.part), std::optional<std::string>(c.sprite)) << "item " << c.itemId;
    }
}

TEST_F(CharacterAvatarTest, TwoHandedWeaponsTakeTheShieldOff) {
    // A maul, a crossbow and a bow land on three different parts, and each of them must clear the
    // shield. From the second pass on, the shield goes on while the last two-handed weapon is
    // still held, and it must still show.
    for (int twoHanded : {2, 3, 5}) {
        avatar->EquipGameItem(*Item(6));
        ASSERT_TRUE(Shown(EquipmentPart::Shield)) << twoHanded;
        avatar->EquipGameItem(*Item(twoHanded));
        EXPECT_FALSE(Shown(EquipmentPart::Shield)) << twoHanded;
    }
    // A one-handed weapon leaves the shield where it is.
    avatar->EquipGameItem(*Item(6));
    avatar->EquipGameItem(*Item(1));
    EXPECT_EQ(Shown(EquipmentPart::Shield), "oak_shield");
}

TEST_F(CharacterAvatarTest, MissingSpriteIsLoggedAndLeavesThePart) {
    avatar->EquipGameItem(*Item(7));
    // Capturing starts after the cap is on, so the list holds only what the failed equip writes.
    // That must be one plain log line and not an error.
    game::testing::LogCapture log;
    avatar->EquipGameItem(*Item(14));
    EXPECT_EQ(Shown(EquipmentPart::Helmet), "iron_cap");
    ASSERT_EQ(log.Messages(), std::vector<std::string>{"missing_sprite not found!"});
    EXPECT_EQ(log.entries[0].type, engine::LogType::Log);
}

// The ring and the boots are in the inventory to show that they draw nothing: weapon, helmet and
// armor give the count of 3. The empty shield slot must also remove the shield left from before,
// and the facing must turn from Left to Down.
TEST_F(CharacterAvatarTest, PlayedCharacterFacesDownInItsFourVisibleParts) {
    auto character = std::make_shared<game::PlayerCharacter>();
    character->Init();
    character->hairIndex = 3;
    character->hairColorIndex = 9;
    character->playerInventory.weaponEqItem = Stack(1);
    character->playerInventory.helmetEqItem = Stack(7);
    character->playerInventory.armorEqItem = Stack(8);
    character->playerInventory.ringEqItem = Stack(9);
    character->playerInventory.bootsEqItem = Stack(12);
    Rig().SetFacing(engine::RigFacing::Left);
    // Puts the sprite straight onto the part by name, without going through an item.
    avatar->Equip("oak_shield", EquipmentPart::Shield);  // from an earlier dressing

    avatar->AppendPlayerEq();

    EXPECT_EQ(Rig().facing(), engine::RigFacing::Down);
    EXPECT_EQ(Shown(EquipmentPart::MeleeWeapon1H), "short_sword");
    EXPECT_EQ(Shown(EquipmentPart::Helmet), "iron_cap");
    EXPECT_EQ(Shown(EquipmentPart::Armor), "chain_mail");
    EXPECT_EQ(EquippedCount(), 3);
    ASSERT_TRUE(Rig().hair());
    EXPECT_EQ(Rig().hair()->name, "hair_3");
    // Colour index 9 of the hair colour table.
    EXPECT_EQ(Rig().hairColor(), engine::Color(0, 0.5f, 1));
}

// Here the rig keeps facing Up, unlike the played character, who is turned Down. Crossbow, shield
// and armor make the count 3: the maul from before is gone, the ring has no part and the unknown
// helmet id is passed over without stopping the rest.
TEST_F(CharacterAvatarTest, OtherPlayersAreDressedFromTheirInventoryAndKeepTheirFacing) {
    game::CharacterEntity other;
    other.hairIndex = 1;
    other.hairColorIndex = 19;
    game::InventoryGetEntity inventory;
    inventory.weapon = Saved(3);
    // A two-handed weapon takes off only a shield that is already on, so the order of dressing
    // decides the result: weapon first and shield second leaves both showing.
    inventory.shield = Saved(6);  // the crossbow came first and the shield goes on after it
    inventory.armor = Saved(8);
    inventory.ring = Saved(9);
    inventory.helmet = Saved(999);  // unknown to the database: nothing drawn
    other.playerInventory = inventory;
    Rig().SetFacing(engine::RigFacing::Up);
    avatar->Equip("great_maul", EquipmentPart::MeleeWeapon2H);

    avatar->SetInfo(other);

    EXPECT_EQ(Rig().facing(), engine::RigFacing::Up);
    EXPECT_EQ(Shown(EquipmentPart::Crossbow), "light_crossbow");
    EXPECT_EQ(Shown(EquipmentPart::Shield), "oak_shield");
    EXPECT_EQ(Shown(EquipmentPart::Armor), "chain_mail");
    EXPECT_EQ(EquippedCount(), 3);
    EXPECT_EQ(Rig().hair()->name, "hair_1");
    EXPECT_EQ(Rig().hairColor(), engine::Color::White());
}

// A missing inventory still undresses the figure, so the mail put on beforehand must be gone while
// the hair is set as usual.
TEST_F(CharacterAvatarTest, EntityWithoutInventoryGetsOnlyItsHair) {
    avatar->Equip("chain_mail", EquipmentPart::Armor);
    game::CharacterEntity other;
    other.hairIndex = 4;
    other.hairColorIndex = 0;
    avatar->SetInfo(other);
    EXPECT_EQ(EquippedCount(), 0);
    EXPECT_EQ(Rig().hair()->name, "hair_4");
}

// Names that are empty or unknown leave their part bare without stopping the others, and the legs
// have no part to draw on. That leaves the cap and the bow, a count of 2.
TEST_F(CharacterAvatarTest, CompanionsAreDressedByItemName) {
    game::AiPlayer companion;
    companion.helmet = "IRON CAP";  // names match ignoring case
    companion.armor = "";
    companion.weapon = "yew bow";
    companion.shield = "no such shield";
    companion.legs = "leather legs";
    companion.hairIndex = 2;
    companion.hairColorIndex = 4;
    Rig().SetFacing(engine::RigFacing::Right);

    avatar->AppendAiPlayerEq(companion);

    EXPECT_EQ(Rig().facing(), engine::RigFacing::Down);
    EXPECT_EQ(Shown(EquipmentPart::Helmet), "iron_cap");
    EXPECT_EQ(Shown(EquipmentPart::Bow), "yew_bow");
    EXPECT_EQ(EquippedCount(), 2);
    EXPECT_EQ(Rig().hair()->name, "hair_2");
}

TEST_F(CharacterAvatarTest, FigureWithoutHairDrawingIgnoresHair) {
    // Hair is drawn through this controller. Without it SetHair has to return without touching the
    // rig.
    avatar->characterCreatorController = nullptr;
    avatar->SetHair(2, 3);
    EXPECT_FALSE(Rig().hair());
}

TEST_F(CharacterAvatarTest, DirectionAndAnimator) {
    struct Case {
        engine::Vector2 direction;
        engine::RigFacing facing;
    };
    const Case cases[] = {
        {{1, 0}, engine::RigFacing::Right}, {{-1, 0}, engine::RigFacing::Left}, {{0, 1}, engine::RigFacing::Up},
        {{0, -1}, engine::RigFacing::Down}, {{0, 0}, engine::RigFacing::Down},  // no direction: the facing stays
    };
    // The cases run in order on one avatar, so the zero direction in the last row expects Down
    // because the row before it left the rig facing that way.
    for (const auto& c : cases) {
        avatar->SetDirection(c.direction);
        EXPECT_EQ(Rig().facing(), c.facing) << c.direction.x << "," << c.direction.y;
    }
    avatar->StopAnimations();
    EXPECT_FALSE(Rig().animatorEnabled());
    avatar->EnableAnimations();
    EXPECT_TRUE(Rig().animatorEnabled());
}

}  // namespace
