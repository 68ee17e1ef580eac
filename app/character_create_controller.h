#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/character_create_preview_class_eq_entity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/rig/character_rig.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "model/character_prof.h"
#include "net/inventory_entity.h"
#include "net/new_character_entity.h"

namespace game {

class CharacterCreatorController;
struct CharacterClassTemplate;

// The screen of "CreateCharacterScene": the classes one by one with a preview figure in the
// class's typical gear, hair style and colour, and a name. The server creates the character;
// this screen then gives it its starting items and returns to the character list.
class CharacterCreateController : public engine::Component {
public:
    static constexpr int MinNameLength = 4;
    static constexpr int MaxNameLength = 20;

    engine::Ref<CharacterCreatorController> characterCreatorController;
    engine::Ref<engine::InputField> characterNameInputField;
    engine::Ref<engine::Text> characterClassNameText;
    engine::Ref<engine::Text> characterClassDescText;
    std::vector<CharacterCreatePreviewClassEqEntity> characterCreatePreviewClassEqEntities;
    // Into the class templates of the class database.
    int currentClassIndex = 0;

    // Shows the class at `currentClassIndex`: its translated name and description, and its gear.
    void SetInfo();
    // One class on; the arrows stop at the first and the last class.
    void HandleNextClass();
    void HandlePrevClass();
    // Checks the name, then asks for confirmation before anything is sent.
    void HandleCreate();
    engine::Task<> CreateCharacter(NewCharacterEntity newCharacterEntity);
    // What every new character starts with; a class outside the four gets no weapon.
    static InventoryEntity GetStartingItemsSet(const std::string& characterId, CharacterProf prof);

    void SetPreviewEqToCharacterAvatar(const CharacterCreatePreviewClassEqEntity& gear);
    // The rig sprite of the item named `itemName`; null, with a log line, when there is none.
    const engine::RigSprite* GetItemSprite(const std::string& itemName, engine::EquipmentPart part) const;

protected:
    void OnStart() override;

private:
    // The template's class at `currentClassIndex`; None when there is no such template.
    CharacterProf CurrentClass() const;
    const CharacterClassTemplate* CurrentTemplate() const;
    // The class name and description in the language in use.
    void ShowClassTexts();
    int ClassCount() const;
    engine::CharacterRig* PreviewRig() const;
    // The entity the confirmation sends, with what is shown at that moment.
    NewCharacterEntity BuildNewCharacterEntity(const std::string& characterName) const;
};

// The creation screen: "CharacterCreateController" with its "characterCreatorController" figure
// (hair arrows and "SetRandomHairAndColor"), "characterNameInputField", the class texts and the
// buttons "HandlePrevClass", "HandleNextClass" and "HandleCreate". The figure wears
// `collection`; the preview gear comes from `previewGear`.
engine::GameObject* CharacterCreateControllerPrefab(engine::GameObject* parent,
                                                    std::shared_ptr<const engine::SpriteCollection> collection,
                                                    std::vector<CharacterCreatePreviewClassEqEntity> previewGear);

// The scene "CreateCharacterScene" with the editor content's rig sprites and preview gear,
// then notifications and popups over it.
void BuildCreateCharacterScene();

}  // namespace game
