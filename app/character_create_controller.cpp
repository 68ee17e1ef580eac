/*
 * Runs the character creation screen: the player steps through the class templates, sees each one
 * on a dressed figure, and confirms a name to create the character. The class index is the shared
 * state behind the texts, the preview gear and the entity sent to the server, so each step to
 * another class ends in SetInfo. Creation sends two requests in order, because the starting
 * inventory needs the id that the first reply returns. The name is fixed when the popup opens,
 * while class and hair are read when the player confirms.
 */
#include "app/character_create_controller.h"

#include <exception>

#include "app/account_input_rules.h"
#include "app/account_screen_parts.h"
#include "ui/character_creator_controller.h"
#include "ui/game_controller.h"
#include "engine/core/log.h"
#include "model/character_class_database.h"
#include "model/editor_content.h"
#include "model/enum_text.h"
#include "model/item_database.h"
#include "model/player_account.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "model/notification_type.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"

namespace game {

namespace {

// The armor and the bag items go to each new character, whatever its class; only the weapon
// differs.
constexpr int kStartingArmorId = 2650;
constexpr int kStartingBagItemId = 2666;
constexpr int kStartingBagItemQty = 2;

void Notify(std::string_view text, NotificationType type) {
    if (auto* notifications = NotificationsController::Instance()) notifications->SetNotification(text, type);
}

void ShowLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
}

void HideLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
}

EqItemSaveData Stack(int itemId, int qty) {
    // Sets only id and quantity; the other fields keep their defaults.
    EqItemSaveData item;
    item.itemId = itemId;
    item.qty = qty;
    return item;
}

}  // namespace

void CharacterCreateController::OnStart() {
    // A language change redraws the texts alone; SetInfo would also dress the figure again.
    TranslationManager::SubscribeLanguageChange(this, [this] { ShowClassTexts(); });
    SetInfo();
}

int CharacterCreateController::ClassCount() const {
    const auto* database = CharacterClassDatabase::Instance();
    // Signed on purpose: HandleNextClass subtracts one, and with no database that gives -1, so the
    // index stays put. An unsigned zero would wrap round to a huge bound.
    return database ? static_cast<int>(database->characterClassTemplates.size()) : 0;
}

CharacterProf CharacterCreateController::CurrentClass() const {
    const auto* classTemplate = CurrentTemplate();
    // None means that there is no template at the index; GetStartingItemsSet gives it no weapon.
    return classTemplate ? classTemplate->characterProf : CharacterProf::None;
}

engine::CharacterRig* CharacterCreateController::PreviewRig() const {
    auto* creator = characterCreatorController.get();
    // Null when either the creator or its rig is missing; the preview code then skips the figure.
    return creator ? creator->characterRig.get() : nullptr;
}

const CharacterClassTemplate* CharacterCreateController::CurrentTemplate() const {
    const auto* database = CharacterClassDatabase::Instance();
    // The range is checked while the index is still signed, because the cast below would turn -1
    // into a huge position.
    if (!database || currentClassIndex < 0 || currentClassIndex >= ClassCount()) return nullptr;
    return database->characterClassTemplates[static_cast<size_t>(currentClassIndex)].get();
}

void CharacterCreateController::ShowClassTexts() {
    const auto* classTemplate = CurrentTemplate();
    if (!classTemplate) return;
    // The class shows by its own name in every language; its description is translated.
    if (auto* label = characterClassNameText.get()) label->SetText(std::string(EnumMemberName(classTemplate->characterProf)));
    if (auto* label = characterClassDescText.get()) label->SetText(TranslationManager::Translate(classTemplate->description));
}

void CharacterCreateController::SetInfo() {
    const auto* classTemplate = CurrentTemplate();
    // Without a template the texts and the figure stay as they are.
    if (!classTemplate) return;
    ShowClassTexts();

    auto* rig = PreviewRig();
    if (rig) {
        // The preview gear has no helmet, so this slot is only ever cleared here.
        rig->UnEquip(engine::EquipmentPart::Helmet);
        // The hands show only the shown class's weapons, never the previous class's.
        rig->UnEquip(engine::EquipmentPart::Bow);
        rig->UnEquip(engine::EquipmentPart::Shield);
        rig->UnEquip(engine::EquipmentPart::MeleeWeapon1H);
    }
    if (auto* creator = characterCreatorController.get()) creator->SetHair();

    for (const auto& gear : characterCreatePreviewClassEqEntities) {
        // The first entry for the class is used and later ones are ignored. With no entry for it,
        // the hands stay empty after the clearing above.
        if (gear.characterProf != classTemplate->characterProf) continue;
        SetPreviewEqToCharacterAvatar(gear);
        break;
    }
}

void CharacterCreateController::SetPreviewEqToCharacterAvatar(const CharacterCreatePreviewClassEqEntity& gear) {
    using engine::EquipmentPart;
    auto* rig = PreviewRig();
    if (!rig) return;
    auto wear = [&](const std::string& itemName, EquipmentPart part) {
        // An item without a sprite leaves its slot alone, so one missing item does not keep the
        // others off the figure.
        if (const auto* sprite = GetItemSprite(itemName, part)) rig->Equip(*sprite, part);
    };
    // A bow name of at least two units makes this a bow class, which gets neither shield nor melee
    // weapon. An empty name, or a one-character filler such as "-", leads to the other branch.
    if (Utf16Length(gear.bow) > 1) {
        wear(gear.bow, EquipmentPart::Bow);
    } else {
        wear(gear.shield, EquipmentPart::Shield);
        wear(gear.weapon, EquipmentPart::MeleeWeapon1H);
    }
    wear(gear.armor, EquipmentPart::Armor);
}

const engine::RigSprite* CharacterCreateController::GetItemSprite(const std::string& itemName,
                                                                  engine::EquipmentPart part) const {
    const auto* rig = PreviewRig();
    const auto* database = ItemDatabase::Instance();
    // Two lookups follow each other: the display name finds the item, then the item's own sprite
    // name finds the picture. Each failure logs the name that was not found, which tells the two
    // apart in the log.
    auto item = database ? database->GetItemByName(itemName) : nullptr;
    if (!item) {
        engine::Log::Info(itemName + " not found!");
        return nullptr;
    }
    // Without a rig there is no collection to search, and the sprite is reported as missing.
    const engine::SpriteCollection* collection = rig ? rig->spriteCollection() : nullptr;
    const engine::RigSprite* sprite =
        collection ? ItemDatabase::GetCharacterRigItemSprite(item->spriteName, part, *collection) : nullptr;
    if (!sprite) engine::Log::Info(item->spriteName + " not found!");
    return sprite;
}

void CharacterCreateController::HandleNextClass() {
    // Stops at the last class and does not wrap round: with four classes, a press at index 3 does
    // nothing.
    if (currentClassIndex >= ClassCount() - 1) return;
    ++currentClassIndex;
    SetInfo();
}

void CharacterCreateController::HandlePrevClass() {
    if (currentClassIndex <= 0) return;
    --currentClassIndex;
    SetInfo();
}

NewCharacterEntity CharacterCreateController::BuildNewCharacterEntity(const std::string& characterName) const {
    const CharacterProf prof = CurrentClass();
    NewCharacterEntity entity;
    entity.characterName = characterName;
    // With nobody signed in, the account id keeps its default.
    if (const auto* account = PlayerAccount::Instance()) entity.accountId = account->id;
    // The class travels as its enum name; CreateCharacter parses it back to choose the starting
    // items.
    entity.prof = std::string(EnumMemberName(prof));
    if (const auto* creator = characterCreatorController.get()) {
        entity.hairIndex = creator->currentHairIndex;
        entity.hairColorIndex = creator->currentColorIndex;
    }
    // A new character starts with full health and mana, taken from the same formulas that give the
    // maxima of its class.
    entity.currentHp = PlayerCharacter::_GetMaxHp(prof, 0, 0);
    entity.currentMana = PlayerCharacter::_GetMaxMana(prof, 0);
    return entity;
}

void CharacterCreateController::HandleCreate() {
    const std::string name = characterNameInputField ? characterNameInputField->text() : std::string();
    // Counted in UTF-16 units, as for the login, so an emoji outside the basic plane uses up two
    // of the allowed length.
    const std::size_t length = Utf16Length(name);
    if (length < static_cast<std::size_t>(MinNameLength)) {
        Notify("Your character name is too short.", NotificationType::Normal);
        return;
    }
    if (length > static_cast<std::size_t>(MaxNameLength)) {
        Notify("Your character name is too long.", NotificationType::Normal);
        return;
    }
    auto* popups = PopupController::Instance();
    if (!popups) return;
    // The popup can be answered after this screen is gone, so the callback holds a Ref and then
    // sends nothing.
    engine::Ref<CharacterCreateController> self(this);
    popups->Confirm("Are you sure you want to create a new character?", [self, name] {
        if (auto* screen = self.get()) engine::Detach(screen->CreateCharacter(screen->BuildNewCharacterEntity(name)));
    });
}

// The entity is taken by value and so lives in the coroutine's frame: its class name is still
// needed after the first reply.
engine::Task<> CharacterCreateController::CreateCharacter(NewCharacterEntity newCharacterEntity) {
    ShowLoader();
    try {
        CharacterRepository repository;
        auto creating = repository.CreateCharacter(newCharacterEntity);
        auto created = co_await creating;
        // A refusal ends here, before any inventory is sent, and the player can try again on the
        // same screen.
        if (!created.success || !created.data) {
            HideLoader();
            Notify(created.message.value_or(""), NotificationType::Error);
            co_return;
        }
        // A name that does not parse becomes None, which still gets the armor and the bag items.
        const CharacterProf prof =
            ParseEnumNameIgnoreCase<CharacterProf>(newCharacterEntity.prof).value_or(CharacterProf::None);
        // The reply does not matter: without its items the character still exists.
        InventoryEntity startingItems = GetStartingItemsSet(created.data->id, prof);
        auto saving = repository.UpdateInventory(std::move(startingItems));
        co_await saving;
        HideLoader();
        // The routine is started on the game controller, so the change of scene does not hang on
        // this component.
        if (auto* controller = GameController::Instance())
            controller->StartRoutine(controller->DelayedLoadScene(GameController::AccountManagerSceneName));
    } catch (const std::exception& error) {
        // An exception can skip the HideLoader calls above; without this one the loader would go
        // on covering the screen.
        HideLoader();
        Notify(error.what(), NotificationType::Error);
        // On to the engine's log, which reports it.
        throw;
    }
}

InventoryEntity CharacterCreateController::GetStartingItemsSet(const std::string& characterId, CharacterProf prof) {
    InventoryEntity inventory;
    inventory.characterId = characterId;
    inventory.armorEqItem = Stack(kStartingArmorId, 1);
    inventory.items.push_back(Stack(kStartingBagItemId, kStartingBagItemQty));
    // The class decides the weapon slot alone. The archer's weapon is a stack of 8, the others are
    // single items, and a class with no case here keeps the slot's default.
    switch (prof) {
        case CharacterProf::Knight:
            inventory.weaponEqItem = Stack(2384, 1);
            break;
        case CharacterProf::Archer:
            inventory.weaponEqItem = Stack(2389, 8);
            break;
        case CharacterProf::Druid:
            inventory.weaponEqItem = Stack(2182, 1);
            break;
        case CharacterProf::Sorcerer:
            inventory.weaponEqItem = Stack(2190, 1);
            break;
        default:
            break;
    }
    return inventory;
}

engine::GameObject* CharacterCreateControllerPrefab(engine::GameObject* parent,
                                                    std::shared_ptr<const engine::SpriteCollection> collection,
                                                    std::vector<CharacterCreatePreviewClassEqEntity> previewGear) {
    auto* root = engine::GameObject::Create("CharacterCreateController", parent);
    auto* screen = root->AddComponent<CharacterCreateController>();
    // The SetInfo call in OnStart reads this list and the references set below, so they have to be
    // in place before the component starts.
    screen->characterCreatePreviewClassEqEntities = std::move(previewGear);

    auto* figure = CharacterCreatorControllerPrefab(root, std::move(collection));
    auto* creator = figure->GetComponent<CharacterCreatorController>();
    screen->characterCreatorController = creator;
    // The random button acts on the creator directly; BuildNewCharacterEntity later reads the hair
    // and its color from the same object.
    engine::Ref<CharacterCreatorController> creatorRef(creator);
    MakeScreenButton(figure, "SetRandomHairAndColor", "Random", [creatorRef] {
        if (auto* c = creatorRef.get()) c->SetRandomHairAndColor();
    });

    screen->characterClassNameText = engine::GameObject::Create("characterClassNameText", root)->AddComponent<engine::Text>();
    screen->characterClassDescText = engine::GameObject::Create("characterClassDescText", root)->AddComponent<engine::Text>();
    screen->characterNameInputField = MakeScreenInput(root, "characterNameInputField", "Character name");

    engine::Ref<CharacterCreateController> self(screen);
    // The Ref is resolved at each press, so a press after the screen is gone does nothing.
    auto bind = [self](void (CharacterCreateController::*operation)()) {
        return [self, operation] {
            if (auto* s = self.get()) (s->*operation)();
        };
    };
    MakeScreenButton(root, "HandlePrevClass", "<", bind(&CharacterCreateController::HandlePrevClass));
    MakeScreenButton(root, "HandleNextClass", ">", bind(&CharacterCreateController::HandleNextClass));
    MakeScreenButton(root, "HandleCreate", "Create", bind(&CharacterCreateController::HandleCreate));
    return root;
}

void BuildCreateCharacterScene() {
    // The class templates stay for the run once made; the first visit makes them.
    if (!CharacterClassDatabase::Instance())
        engine::GameObject::Create("CharacterClassDatabase")->AddComponent<CharacterClassDatabase>();
    auto content = EditorContent::Current();
    BuildScreenScene([&](engine::GameObject* canvas) {
        // Without editor content the screen still opens: the collection is null and the gear list
        // empty, so SetInfo shows the class texts and finds nothing to put on the figure.
        CharacterCreateControllerPrefab(canvas, content ? content->characterRigSprites.ToSpriteCollection() : nullptr,
                                        content ? content->classPreviewGear
                                                : std::vector<CharacterCreatePreviewClassEqEntity>{});
    });
}

}  // namespace game
