/*
 * Drives the character creation screen through its buttons and text fields against a fake server,
 * from browsing classes to the requests sent on confirming. The fixture signs in, fills a class
 * list and an item database, and answers the inventory request with success; a test sets the
 * creation reply itself before confirming. Gear is found in two steps, from item name to sprite
 * name to sprite, and one sprite is left out on purpose to reach the failing path. The final test
 * needs no screen and checks the starting items directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account_screen_parts.h"
#include "app/character_create_controller.h"
#include "ui/character_creator_controller.h"
#include "engine/json/json.h"
#include "model/character_class_database.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "tests/app/login_test_support.h"
#include "tests/model/log_capture.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"

namespace {

using engine::EquipmentPart;
using engine::json::Json;
using game::CharacterCreateController;
using game::CharacterProf;

constexpr const char* kCreateRoute = "POST /character/create";
constexpr const char* kInventoryRoute = "POST /character/inventory-update";

// The sprites the preview can wear, named as the items' sprite names in the fixture. "odd_robe" is
// absent, although an item refers to it.
std::shared_ptr<engine::SpriteCollection> Collection() {
    auto c = std::make_shared<engine::SpriteCollection>();
    c->armor = {{"plate_armor"}, {"ranger_vest"}, {"leaf_robe"}, {"star_robe"}, {"iron_cap"}};
    c->meleeWeapon1H = {{"knight_sword"}, {"oak_rod"}, {"fire_wand"}};
    c->bow = {{"hunting_bow"}};
    c->shield = {{"kite_shield"}, {"bark_shield"}, {"spell_book"}};
    // The name carries the index, so a test can work out the expected sprite from the chosen hair
    // index.
    for (int i = 0; i < 6; ++i) c->hair.push_back({"hair_" + std::to_string(i)});
    return c;
}

// One row per class: melee weapon, shield, armor and bow, given by item name and not by sprite
// name. An empty string means the class wears nothing there, so that slot has to end up empty.
std::vector<game::CharacterCreatePreviewClassEqEntity> Gear() {
    return {
        {CharacterProf::Knight, "knight sword", "kite shield", "plate armor", ""},
        {CharacterProf::Archer, "", "", "ranger vest", "hunting bow"},
        {CharacterProf::Druid, "oak rod", "bark shield", "leaf robe", ""},
        // The robe's sprite is missing from the collection.
        {CharacterProf::Sorcerer, "fire wand", "spell book", "odd robe", ""},
    };
}

class CharacterCreateTest : public logintest::ScreenTest {
protected:
    CharacterCreateTest() {
        SignIn("acc-1");
        std::vector<std::shared_ptr<const game::CharacterClassTemplate>> classes;
        // This order gives the class indexes the tests rely on: Knight 0, Archer 1, Druid 2,
        // Sorcerer 3.
        for (auto prof : {CharacterProf::Knight, CharacterProf::Archer, CharacterProf::Druid, CharacterProf::Sorcerer}) {
            auto t = std::make_shared<game::CharacterClassTemplate>();
            t->characterProf = prof;
            // Three classes share one description, so a step between them is told apart by the
            // class name and the gear.
            t->description = std::string("About the ") + std::string(prof == CharacterProf::Knight ? "knight" : "others");
            classes.push_back(t);
        }
        engine::GameObject::Create("CharacterClassDatabase")->AddComponent<game::CharacterClassDatabase>(classes);
        const std::pair<const char*, const char*> items[] = {
            {"knight sword", "knight_sword"}, {"kite shield", "kite_shield"}, {"plate armor", "plate_armor"},
            {"ranger vest", "ranger_vest"},   {"hunting bow", "hunting_bow"}, {"oak rod", "oak_rod"},
            {"bark shield", "bark_shield"},   {"leaf robe", "leaf_robe"},     {"fire wand", "fire_wand"},
            {"spell book", "spell_book"},     {"odd robe", "odd_robe"},
        };
        // Links item names to sprite names. "odd robe" is included, so its item is found and only
        // the sprite lookup fails.
        for (auto [name, sprite] : items) {
            auto item = std::make_shared<game::GameItem>();
            item->name = name;
            item->spriteName = sprite;
            database.items.push_back(item);
        }
        database.TryBecomeInstance();
        // Success by default; the test of failing starting items overrides it.
        server.Ok(kInventoryRoute, "null");
    }

    // Builds the scene and runs one step before looking the screen up, so tests start from a
    // screen that already shows its first class.
    CharacterCreateController* Open() {
        game::BuildScreenScene([](engine::GameObject* canvas) {
            game::CharacterCreateControllerPrefab(canvas, Collection(), Gear());
        });
        te.Step();
        return engine::Engine::Current()->Find("CharacterCreateController")->GetComponent<CharacterCreateController>();
    }
    engine::CharacterRig& Rig(CharacterCreateController* screen) {
        return *screen->characterCreatorController->characterRig;
    }
    // The name of the sprite worn in a slot, or nothing when the slot is empty, so that an empty
    // slot can be compared like any other value.
    static std::optional<std::string> Shown(const engine::CharacterRig& rig, EquipmentPart part) {
        const auto& sprite = rig.Equipped(part);
        return sprite ? std::optional<std::string>(sprite->name) : std::nullopt;
    }
    game::PopupConfirmWidget* Confirm() { return game::PopupController::Instance()->confirmWidget.get(); }
    bool ConfirmShown() { return Confirm()->gameObject()->activeSelf(); }

    game::ItemDatabase database;
};

// Each arrow tap and what the screen shows after it; the arrows stop at both ends and the
// preview wears only the shown class's gear.
TEST_F(CharacterCreateTest, BrowsesTheClassesInTheirGear) {
    auto* screen = Open();
    auto& rig = Rig(screen);
    // One tap and the state expected after it. A null tap checks the screen as it opened, and an
    // absent sprite name requires an empty slot.
    struct Step {
        const char* tap;
        const char* name;
        const char* description;
        std::optional<std::string> weapon, shield, bow, armor;
    };
    // Five taps forward and back from Knight: the first tries to go before index 0, the fourth
    // that shows Sorcerer again tries to go past index 3, and both leave the class unchanged.
    // Going back to Druid shows its own leaf robe, the same armor Sorcerer had kept.
    const Step steps[] = {
        {nullptr, "Knight", "About the knight", "knight_sword", "kite_shield", std::nullopt, "plate_armor"},
        {"HandlePrevClass", "Knight", "About the knight", "knight_sword", "kite_shield", std::nullopt, "plate_armor"},
        {"HandleNextClass", "Archer", "About the others", std::nullopt, std::nullopt, "hunting_bow", "ranger_vest"},
        {"HandleNextClass", "Druid", "About the others", "oak_rod", "bark_shield", std::nullopt, "leaf_robe"},
        // The robe has no sprite: the armor stays as it was.
        {"HandleNextClass", "Sorcerer", "About the others", "fire_wand", "spell_book", std::nullopt, "leaf_robe"},
        {"HandleNextClass", "Sorcerer", "About the others", "fire_wand", "spell_book", std::nullopt, "leaf_robe"},
        {"HandlePrevClass", "Druid", "About the others", "oak_rod", "bark_shield", std::nullopt, "leaf_robe"},
    };
    std::string previous;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap ? step.tap : "start");
        if (step.tap) {
            // The cap is a marker: no class has a helmet, so it disappears only if the preview is
            // undressed for a new class. It is put on again before each tap.
            rig.Equip({"iron_cap"}, EquipmentPart::Helmet);
            ASSERT_TRUE(ui.Tap(step.tap));
        }
        EXPECT_EQ(ui.Text("characterClassNameText"), step.name);
        EXPECT_EQ(ui.Text("characterClassDescText"), step.description);
        EXPECT_EQ(Shown(rig, EquipmentPart::MeleeWeapon1H), step.weapon);
        EXPECT_EQ(Shown(rig, EquipmentPart::Shield), step.shield);
        EXPECT_EQ(Shown(rig, EquipmentPart::Bow), step.bow);
        EXPECT_EQ(Shown(rig, EquipmentPart::Armor), step.armor);
        // A tap that changes the class takes the helmet off; one at an end changes nothing.
        if (step.tap) {
            // Knight after Knight counts as unchanged and must keep the cap; Archer after Knight
            // must lose it. The names are distinct, so comparing them is enough.
            const bool changed = std::string(step.name) != previous;
            EXPECT_EQ(Shown(rig, EquipmentPart::Helmet).has_value(), !changed);
        }
        previous = step.name;
    }
    EXPECT_EQ(screen->currentClassIndex, 2);
}

// The class shows by its own name; its description is translated and follows a language chosen
// on the screen.
TEST_F(CharacterCreateTest, TheClassTextsAreTranslatedAndFollowALanguageChoice) {
    // Chosen before the screen is built, so its first texts already have to be translated.
    auto* manager = UseLanguage("pl");
    Open();
    EXPECT_EQ(ui.Text("characterClassNameText"), "Knight");
    EXPECT_EQ(ui.Text("characterClassDescText"), "O rycerzu");
    ASSERT_TRUE(ui.Tap("HandleNextClass"));
    EXPECT_EQ(ui.Text("characterClassNameText"), "Archer");

    // No tap comes between the choice and the checks, so the open screen has to rewrite its
    // description by itself, for the class now shown and not the first one.
    manager->HandleChangeLanguage("br");
    EXPECT_EQ(ui.Text("characterClassNameText"), "Archer");
    EXPECT_EQ(ui.Text("characterClassDescText"), "Sobre os outros");
    manager->HandleChangeLanguage("en");
    EXPECT_EQ(ui.Text("characterClassNameText"), "Archer");
    EXPECT_EQ(ui.Text("characterClassDescText"), "About the others");
}

TEST_F(CharacterCreateTest, MissingPreviewSpriteIsLogged) {
    auto* screen = Open();
    // Capturing starts after the screen has opened, so the list holds just what the direct SetInfo
    // call logs.
    game::testing::LogCapture log;
    screen->currentClassIndex = 3;
    screen->SetInfo();
    // One message exactly: the Sorcerer's weapon and shield are found, and the missing armor is
    // reported by sprite name, with the underscore, not by item name.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"odd_robe not found!"});
}

TEST_F(CharacterCreateTest, HairChoiceIsShownAndSurvivesClassChanges) {
    auto* screen = Open();
    ASSERT_TRUE(ui.Tap("NextHair"));
    ASSERT_TRUE(ui.Tap("NextHair"));
    ASSERT_TRUE(ui.Tap("NextHairColor"));
    // The class change comes after the hair choices, so it would show if dressing the new class
    // reset them. Two hair taps from index 0 give 2, and one color tap gives 1.
    ASSERT_TRUE(ui.Tap("HandleNextClass"));
    EXPECT_EQ(screen->characterCreatorController->currentHairIndex, 2);
    EXPECT_EQ(screen->characterCreatorController->currentColorIndex, 1);
    EXPECT_EQ(Rig(screen).hair()->name, "hair_2");
    ASSERT_TRUE(ui.Tap("SetRandomHairAndColor"));
    // The random result is not known in advance, so the test checks that the sprite shown agrees
    // with the index the controller holds.
    EXPECT_EQ(Rig(screen).hair()->name, "hair_" + std::to_string(screen->characterCreatorController->currentHairIndex));
}

// Names are counted in UTF-16 code units and sent as typed, spaces included.
TEST_F(CharacterCreateTest, NameLengthIsCheckedBeforeConfirming) {
    struct Case {
        std::string name;
        std::optional<std::string> toast;  // none: the confirmation is asked
    };
    // Lengths 4 to 20 are accepted, both ends included. " a b " has 5 units and would fall to 3 if
    // trimmed. The four-byte character takes two UTF-16 units: two of them make 4 and pass, while
    // 19 letters and one make 21 and fail, though that is only 20 characters.
    const Case cases[] = {
        {"abc", "Your character name is too short."},
        {"", "Your character name is too short."},
        {std::string(21, 'a'), "Your character name is too long."},
        {"abcd", std::nullopt},
        {std::string(20, 'a'), std::nullopt},
        {" a b ", std::nullopt},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", std::nullopt},
        {std::string(19, 'a') + "\xF0\x9F\x98\x80", "Your character name is too long."},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.name + "'");
        // Moves the cursor past earlier toasts, so each case sees just its own.
        toastCursor = engine::ToastFeed::NextSeq();
        ASSERT_TRUE(ui.Type("characterNameInputField", c.name));
        ASSERT_TRUE(ui.Tap("HandleCreate"));
        if (c.toast) {
            EXPECT_EQ(ToastTexts(), std::vector<std::string>{*c.toast});
            EXPECT_EQ(Toasts()[0].type, engine::ToastType::Normal);
            EXPECT_FALSE(ConfirmShown());
        } else {
            EXPECT_TRUE(ToastTexts().empty());
            EXPECT_TRUE(ConfirmShown());
            EXPECT_EQ(Confirm()->confirmText->text(), "Are you sure you want to create a new character?");
            // Closed again so that the next case starts without a confirmation on screen;
            // otherwise a rejected name could not be checked for its absence.
            ASSERT_TRUE(ui.Tap("confirmWidget/OverrideClose"));
        }
    }
    // Gives a wrongly sent request time to arrive before the count: asking and then closing must
    // not create a character.
    Settle();
    EXPECT_EQ(server.Count(kCreateRoute), 0);
}

TEST_F(CharacterCreateTest, CreatesThenGivesTheStartingItemsAndReturnsToTheList) {
    server.Ok(kCreateRoute, R"({"id":"c-new","characterName":"Leaf Whisper","prof":"Druid"})");
    // The reply is held back so that the loader can be observed while the request is under way.
    server.Hold(kCreateRoute);
    auto* screen = Open();
    ASSERT_TRUE(ui.Tap("HandleNextClass"));
    ASSERT_TRUE(ui.Tap("NextHair"));
    ASSERT_TRUE(ui.Tap("NextHairColor"));
    ASSERT_TRUE(ui.Tap("NextHairColor"));
    ASSERT_TRUE(ui.Type("characterNameInputField", "Leaf Whisper"));
    ASSERT_TRUE(ui.Tap("HandleCreate"));
    // The class shown when the player confirms is the one created.
    screen->HandleNextClass();
    // The first tap chose Archer, and the direct call made after the question was asked moved on
    // to Druid. The request must carry Druid, so the class is read on confirming and not when the
    // question appears.
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    EXPECT_TRUE(LoaderShown());
    te.RunFor(0.2f);
    EXPECT_TRUE(LoaderShown());
    server.Release(kCreateRoute);
    ASSERT_TRUE(RunUntil([this] { return Scene() == "AccountManagerScene"; }));

    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(ToastTexts().empty());
    const Json created = Json::parse(server.LastBody(kCreateRoute));
    // The whole body is compared, so an extra or missing field fails too. Hair index 1 and color 2
    // follow from one and two taps, and the character starts with the full HP and mana of its
    // class.
    EXPECT_EQ(created, (Json{{"characterName", "Leaf Whisper"},
                             {"accountId", "acc-1"},
                             {"prof", "Druid"},
                             {"hairIndex", 1},
                             {"hairColorIndex", 2},
                             {"currentHp", game::PlayerCharacter::_GetMaxHp(CharacterProf::Druid, 0, 0)},
                             {"currentMana", game::PlayerCharacter::_GetMaxMana(CharacterProf::Druid, 0)}}));
    // Guards the comparison above, which would also hold if the formula and the request both gave
    // 0.
    EXPECT_GT(created["currentHp"].get<int>(), 0);
    const Json inventory = Json::parse(server.LastBody(kInventoryRoute));
    // The id comes from the creation reply, so the inventory request cannot be built before that
    // reply has arrived.
    EXPECT_EQ(inventory["characterId"], "c-new");
    // The Druid's weapon, as in the table of starting items below.
    EXPECT_EQ(inventory["weaponEqItem"]["itemId"], 2182);
    // Exactly two requests in this order: the character has to exist before it is given items.
    EXPECT_EQ(server.Routes(), (std::vector<std::string>{kCreateRoute, kInventoryRoute}));
}

TEST_F(CharacterCreateTest, RefusedCharacterKeepsTheScreenAndItsChoices) {
    server.Refuse(kCreateRoute, 400, "Character name must be between 4 and 20 characters long.");
    auto* screen = Open();
    ASSERT_TRUE(ui.Tap("HandleNextClass"));
    ASSERT_TRUE(ui.Type("characterNameInputField", "Name1"));
    ASSERT_TRUE(ui.Tap("HandleCreate"));
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    Settle();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Character name must be between 4 and 20 characters long."});
    EXPECT_EQ(Toasts()[0].type, engine::ToastType::Error);
    EXPECT_FALSE(LoaderShown());
    // No character was created, so there is nobody to give items to.
    EXPECT_EQ(server.Count(kInventoryRoute), 0);
    // Waits a further second so that a delayed scene change would be noticed. An empty scene name
    // means none was loaded.
    te.RunFor(1.0f);
    EXPECT_EQ(Scene(), "");
    EXPECT_EQ(screen->currentClassIndex, 1);
    EXPECT_EQ(ui.Text("characterNameInputField"), "Name1");
}

// The character already exists when the items fail, so the player still goes to the list, and the
// failure is not shown as a toast.
TEST_F(CharacterCreateTest, FailedStartingItemsStillReturnToTheList) {
    server.Ok(kCreateRoute, R"({"id":"c-9","characterName":"Name1","prof":"Knight"})");
    server.Refuse(kInventoryRoute, 500, "fault");
    Open();
    ASSERT_TRUE(ui.Type("characterNameInputField", "Name1"));
    ASSERT_TRUE(ui.Tap("HandleCreate"));
    ASSERT_TRUE(ui.Tap("HandleConfirm"));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "AccountManagerScene"; }));
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(ToastTexts().empty());
}

TEST(CharacterStartingItems, EveryClassStartsDressedWithTwoOfTheBagItem) {
    struct Case {
        CharacterProf prof;
        std::optional<std::pair<int, int>> weapon;  // item id, quantity
    };
    // The Archer's weapon entry has quantity 8, the others 1. Without a class there is no weapon,
    // but the armor and the bag item are still given.
    const Case cases[] = {
        {CharacterProf::Knight, std::pair{2384, 1}},  {CharacterProf::Archer, std::pair{2389, 8}},
        {CharacterProf::Druid, std::pair{2182, 1}},   {CharacterProf::Sorcerer, std::pair{2190, 1}},
        {CharacterProf::None, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prof));
        const game::InventoryEntity set = CharacterCreateController::GetStartingItemsSet("c-1", c.prof);
        // The complete record is expected: empty slots are written as null and not left out, and
        // unused item fields keep their zero or empty values. Armor 2650 comes once and bag item
        // 2666 twice.
        Json expected = {{"characterId", "c-1"},
                         {"helmetEqItem", nullptr},
                         {"armorEqItem", Json{{"itemId", 2650}, {"qty", 1}, {"charges", 0}, {"isUsedByCharges", false},
                                              {"socketId", 0}, {"socketCharges", 0}, {"rarity", 0}, {"rarityEffect", ""}}},
                         {"legsEqItem", nullptr},
                         {"bootsEqItem", nullptr},
                         {"ringEqItem", nullptr},
                         {"amuletEqItem", nullptr},
                         {"weaponEqItem", nullptr},
                         {"shieldEqItem", nullptr},
                         {"ammoEqItem", nullptr},
                         {"items", Json::array({Json{{"itemId", 2666}, {"qty", 2}, {"charges", 0},
                                                     {"isUsedByCharges", false}, {"socketId", 0}, {"socketCharges", 0},
                                                     {"rarity", 0}, {"rarityEffect", ""}}})}};
        if (c.weapon) {
            expected["weaponEqItem"] = Json{{"itemId", c.weapon->first}, {"qty", c.weapon->second}, {"charges", 0},
                                            {"isUsedByCharges", false}, {"socketId", 0}, {"socketCharges", 0},
                                            {"rarity", 0}, {"rarityEffect", ""}};
        }
        // The written text is parsed again, so values are compared and the layout of the text does
        // not matter.
        EXPECT_EQ(Json::parse(engine::json::Write(set)), expected);
    }
}

}  // namespace
