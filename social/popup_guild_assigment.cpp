/*
 * Records the assigned guild on the local character and shows it on a card that the prefab
 * function builds as the popup's child.
 */
#include "social/popup_guild_assigment.h"

#include "model/player_character.h"
#include "social/guild_info_widget.h"

namespace game {

void PopupGuildAssigment::SetInfo(Guild guild) {
    if (auto* character = PlayerCharacter::Instance()) character->guild = guild;
    if (auto* card = guildInfoWidget.get()) {
        // The card's SetInfo takes no argument, so the guild must be in place before it runs.
        card->guild = guild;
        card->SetInfo();
    }
    OpenPopup();
}

void PopupGuildAssigment::OverrideClose() { ClosePopup(); }

PopupGuildAssigment* PopupGuildAssigmentPrefab(engine::GameObject* parent, const std::string& name) {
    auto* popup = BuildPopup<PopupGuildAssigment>(parent, name);
    auto* card = GuildInfoWidgetPrefab(popup->gameObject());
    card->SetName("guildInfoWidget");
    popup->guildInfoWidget = card->GetComponent<GuildInfoWidget>();
    return popup;
}

}  // namespace game
