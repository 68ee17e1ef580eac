#pragma once
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "net/character_entity.h"
#include "ui/game_popup.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseCharacterAvatar;
class GuildEmblemWidget;
class LootWidget;
class ServerTimeCountdownTimerWidget;

// Another player's camp on the current location: the player's card and the attack on it.
class PopupPvpPlayerCamp : public GamePopup {
public:
    static constexpr const char* TimerKey = "world_pvp";
    static constexpr int CooldownMinutes = 30;
    static constexpr int MinLevel = 10;
    static constexpr const char* CooldownText = "You can fight pvp once every 30 minutes.";
    static constexpr const char* LevelText = "Pvp is allowed from level 10.";
    static constexpr const char* NoGuildText = "No guild";
    static constexpr const char* NoGuildDescText = "This player not belongs to any guild yet.";

    engine::Ref<engine::Text> profLevelText;
    engine::Ref<engine::Text> characterNameText;
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<GuildEmblemWidget> guildEmblemWidget;
    engine::Ref<GuildEmblemWidget> guildEmblemWidgetSmall;
    engine::Ref<engine::GameObject> yourGuildBadge;
    engine::Ref<LootWidget> lootWidget;
    engine::Ref<engine::Text> guildNameText;
    engine::Ref<engine::Text> guildDescText;
    engine::Ref<engine::GameObject> timerWrapper;
    engine::Ref<ServerTimeCountdownTimerWidget> serverTimeCountdownTimerWidget;
    CharacterEntity currentCharacterEntity;

    // Fills the card with the camp's character and opens it.
    void SetInfo(const CharacterEntity& entity);
    // Starts a PvP battle against the camp's character, under the cooldown and level rules.
    void HandleAttack();
};

// The hidden popup "popupPvpPlayerCamp" with its card, an "OverrideClose" and a "HandleAttack"
// button; a loot slot per reward of the content's template, or `lootSlots` when given.
PopupPvpPlayerCamp* PopupPvpPlayerCampPrefab(engine::GameObject* parent, int lootSlots = -1);

}  // namespace game
