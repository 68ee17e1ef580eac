/*
 * Lists the account's characters and acts on the selected one. SetInfo fetches them and keeps them
 * in a vector that runs parallel to the toggles; the position of the selected toggle is the only
 * link back to its entity, so the two have to be replaced together and in the same order. Play and
 * delete both start from that position and send the entity's id to the server. A language change
 * rewrites the toggle texts from the stored entities, without a new request.
 */
#include "app/account_manager.h"

#include "app/account_screen_parts.h"
#include "ui/game_controller.h"
#include "model/enum_text.h"
#include "model/player_account.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "social/guild_emblem_widget.h"
#include "model/notification_type.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/toggle_box_entity.h"
#include "ui/toggle_box_widget.h"
#include "ui/toggle_group_widget.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"

namespace game {

namespace {

void ShowError(std::string_view text) {
    if (auto* notifications = NotificationsController::Instance())
        notifications->SetNotification(text, NotificationType::Error);
}

void ShowLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
}

void HideLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
}

// A toggle of the list: the plain box with the character's guild emblem.
engine::GameObject* CharacterToggleBoxPrefab(engine::GameObject* parent) {
    auto* root = ToggleBoxWidgetPrefab(parent);
    // SetInfo later finds this child by its component type and gives it the character's guild.
    GuildEmblemWidgetPrefab(root);
    return root;
}

}  // namespace

ToggleBoxEntity AccountManager::ToToggleBoxEntity(const CharacterEntity& character) {
    // A level 8 knight called Rook gives "Knight level 8" above "Rook" in English; the level is
    // worked out from the experience.
    ToggleBoxEntity entity;
    // The pattern is translated, then filled: the dictionaries hold no levels. The class
    // shows by its own name in every language.
    entity.textUpper = TranslationManager::TranslateFormat("{0} level {1}", std::string(EnumMemberName(character.prof)),
                                                           PlayerCharacter::_GetCurrentLevel(character.exp));
    entity.textBottom = character.characterName;
    // Selecting triggers nothing by itself: the handlers look the selection up when a button is
    // pressed.
    entity.onSelect = [] {};
    return entity;
}

void AccountManager::OnStart() {
    // A language change that arrives while the first list is still awaited finds no entities, and
    // the refresh does nothing.
    TranslationManager::SubscribeLanguageChange(this, [this] { RefreshToggleTexts(); });
    engine::Detach(SetInfo());
}

void AccountManager::RefreshToggleTexts() {
    auto* group = toggleGroupWidget.get();
    if (!group) return;
    const auto& boxes = group->Widgets();
    // Stops at the shorter of the two lists, so neither is indexed past its end.
    for (size_t i = 0; i < boxes.size() && i < currentCharacterEntities.size(); ++i) {
        if (auto* box = boxes[i].get()) box->SetInfo(ToToggleBoxEntity(currentCharacterEntities[i]), group);
    }
}

engine::Task<> AccountManager::SetInfo() {
    ShowLoader();
    const auto* account = PlayerAccount::Instance();
    // Without a signed-in account the request goes out with an empty id, and the reply decides
    // what follows.
    std::string accountId = account ? account->id : std::string();
    // Lives in the coroutine's frame, so it lasts until the reply has come.
    CharacterRepository repository;
    auto request = repository.GetCharactersList(std::move(accountId));
    auto reply = co_await request;
    if (!reply.success || !reply.data) {
        // Nothing to show: say why rather than leave the player under the loader.
        ShowError(reply.message.value_or(""));
        // Leaving before the entities or the toggles are touched keeps the two matching; after a
        // failed reload the earlier list stays usable.
        HideLoader();
        co_return;
    }

    currentCharacterEntities = std::move(*reply.data);
    std::vector<ToggleBoxEntity> toggles;
    toggles.reserve(currentCharacterEntities.size());
    for (const auto& character : currentCharacterEntities) toggles.push_back(ToToggleBoxEntity(character));

    if (auto* group = toggleGroupWidget.get()) {
        // Has to run before the loop below, which walks the boxes it makes. The emblems are filled
        // separately because ToToggleBoxEntity passes no guild on.
        group->SetInfo(toggles);
        const auto& boxes = group->Widgets();
        for (size_t i = 0; i < boxes.size() && i < currentCharacterEntities.size(); ++i) {
            auto* box = boxes[i].get();
            if (!box) continue;
            if (auto* emblem = box->gameObject()->GetComponentInChildren<GuildEmblemWidget>(true))
                emblem->SetInfo(currentCharacterEntities[i].guild);
        }
    }
    // Outside the group check, so the loader comes down even when the widget is gone.
    HideLoader();
}

std::optional<size_t> AccountManager::SelectedIndex() const {
    const auto* group = toggleGroupWidget.get();
    if (!group) return std::nullopt;
    const auto& boxes = group->Widgets();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Empty slots are skipped but still counted, so the index returned stays equal to the
        // entity's position.
        if (const auto* box = boxes[i].get(); box && box->isSelected) return i;
    }
    return std::nullopt;
}

std::optional<CharacterEntity> AccountManager::GetSelectedCharacterEntity() const {
    // By position, not by name: two characters may share a name, and the one chosen is the
    // one acted on.
    const auto index = SelectedIndex();
    if (!index || *index >= currentCharacterEntities.size()) return std::nullopt;
    // Returns a copy, which stays valid for a caller that waits on a request while the list is
    // replaced.
    return currentCharacterEntities[*index];
}

engine::Task<> AccountManager::HandlePlay() {
    ShowLoader();
    const auto selected = GetSelectedCharacterEntity();
    if (!selected) {
        ShowError("Create character first.");
        HideLoader();
        co_return;
    }
    CharacterRepository repository;
    // Only the id is taken from the list; the run starts from the data the server returns now.
    auto request = repository.GetCharacter(selected->id);
    auto reply = co_await request;
    if (!reply.success || !reply.data) {
        ShowError(reply.message.value_or(""));
        HideLoader();
        co_return;
    }
    auto character = std::make_shared<PlayerCharacter>();
    // A failed load leaves the player on this screen with a message, before the server is told of
    // any activity.
    if (!character->LoadCharacter(*reply.data)) {
        ShowError("The character could not be loaded.");
        HideLoader();
        co_return;
    }
    // Not awaited: the server only notes the time.
    engine::Detach(CharacterRepository().UpdateLastActive());
    HideLoader();
    if (auto* controller = GameController::Instance()) controller->LoadGame();
}

void AccountManager::HandleDelete() {
    const auto index = SelectedIndex();
    // With no toggle selected, no question is asked.
    if (!index) return;
    // SelectedIndex has just found this box through the same group, so the group exists and the
    // index is in range.
    const auto* box = toggleGroupWidget->Widgets()[*index].get();
    const std::string name = box && box->GetEntity() ? box->GetEntity()->textBottom : std::string();
    auto* popups = PopupController::Instance();
    if (!popups) return;
    // The popup may be answered after the screen is gone; the callback then finds nothing behind
    // the Ref and stops.
    engine::Ref<AccountManager> self(this);
    // Built around the name: its fixed pieces are translated one by one.
    TranslatedText question{TranslationManager::Translate("Are you sure to delete ") + name +
                            TranslationManager::Translate(" character?")};
    popups->Confirm(std::move(question), [self] {
        auto* screen = self.get();
        if (!screen) return;
        const auto selected = screen->GetSelectedCharacterEntity();
        // If no selection is left when the player confirms, nothing is sent and the loader is not
        // shown.
        if (!selected) return;
        ShowLoader();
        engine::Detach(screen->RunHandleDelete(selected->id));
    });
}

engine::Task<> AccountManager::RunHandleDelete(std::string characterId) {
    // Whatever the reply: the reloaded list shows what the server holds.
    CharacterRepository repository;
    auto request = repository.DeleteCharacter(std::move(characterId));
    // The list is fetched only after the delete has been answered; sent side by side, it could
    // still contain the deleted character.
    co_await request;
    auto reload = SetInfo();
    co_await reload;
}

void AccountManager::HandleCreateNewCharacter() {
    if (auto* controller = GameController::Instance())
        controller->LoadScene(GameController::CreateCharacterSceneName);
}

engine::GameObject* AccountManagerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("AccountManager", parent);
    auto* screen = root->AddComponent<AccountManager>();
    auto* list = ToggleGroupWidgetPrefab(root);
    list->SetName("toggleGroupWidget");
    auto* group = list->GetComponent<ToggleGroupWidget>();
    // Has to be in place before SetInfo fills the group, or the toggles would come without the
    // emblem it looks for.
    group->toggleBoxWidget = CharacterToggleBoxPrefab;
    screen->toggleGroupWidget = group;
    if (auto* label = group->noItemsLabel.get()) AddTranslatedText(label, "You have no characters yet.");

    engine::Ref<AccountManager> self(screen);
    MakeScreenButton(root, "HandlePlay", "Play", [self] {
        // HandlePlay returns a task, which is detached here because a button callback cannot await
        // it.
        if (auto* s = self.get()) engine::Detach(s->HandlePlay());
    });
    MakeScreenButton(root, "HandleDelete", "Delete", [self] {
        if (auto* s = self.get()) s->HandleDelete();
    });
    MakeScreenButton(root, "HandleCreateNewCharacter", "New character", [self] {
        if (auto* s = self.get()) s->HandleCreateNewCharacter();
    });
    return root;
}

void BuildAccountManagerScene() {
    BuildScreenScene([](engine::GameObject* canvas) { AccountManagerPrefab(canvas); });
}

}  // namespace game
