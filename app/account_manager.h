#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "net/character_entity.h"

namespace game {

class ToggleGroupWidget;
struct ToggleBoxEntity;

// The screen of "AccountManagerScene": the signed-in account's characters as a group of
// toggles, one selected at a time, with play, delete and new-character.
class AccountManager : public engine::Component {
public:
    engine::Ref<ToggleGroupWidget> toggleGroupWidget;
    // As last received, in the server's order; toggle i shows entity i.
    std::vector<CharacterEntity> currentCharacterEntities;

    // Reloads the list under the global loader; the first character ends up selected.
    engine::Task<> SetInfo();
    // Loads the selected character into the character of the run and enters the game.
    engine::Task<> HandlePlay();
    // Asks for confirmation, then deletes the selected character and reloads the list.
    void HandleDelete();
    void HandleCreateNewCharacter();
    // The character of the selected toggle; none when no toggle is selected.
    std::optional<CharacterEntity> GetSelectedCharacterEntity() const;
    engine::Task<> RunHandleDelete(std::string characterId);

    // "{class} level {level}" over the character's name, in the language in use.
    static ToggleBoxEntity ToToggleBoxEntity(const CharacterEntity& character);

protected:
    void OnStart() override;

private:
    // The position of the selected toggle in the group; none when none is selected.
    std::optional<size_t> SelectedIndex() const;
    // The class-and-level lines again, in the language just chosen.
    void RefreshToggleTexts();
};

// The character list ("toggleGroupWidget", each toggle with its "GuildEmblemWidget") and the
// buttons "HandlePlay", "HandleDelete" and "HandleCreateNewCharacter".
engine::GameObject* AccountManagerPrefab(engine::GameObject* parent);

// The scene "AccountManagerScene": the screen, then notifications and popups over it.
void BuildAccountManagerScene();

}  // namespace game
