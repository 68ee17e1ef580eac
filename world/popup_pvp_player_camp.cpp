/*
 * Presents another character's camp and turns the attack button into an encounter. SetInfo keeps a
 * copy of the given character and fills the widgets, and HandleAttack later fights that copy, so
 * SetInfo has to run first. Both read the same "world_pvp" timer on the player's own character:
 * SetInfo to show a countdown, HandleAttack to refuse and then to restart it. The prefab function
 * builds the object tree, fills the widget references and wires the attack button.
 */
#include "world/popup_pvp_player_camp.h"

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "economy/loot_widget.h"
#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/ui/button.h"
#include "model/assets_database.h"
#include "model/editor_content.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "social/guild_emblem_widget.h"
#include "ui/base_character_avatar.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/translation_manager.h"
#include "ui/ui_inventory_item.h"

#include <fmt/format.h>

#include <memory>

namespace game {

namespace {

// Writes through a reference that may be empty, so a popup built without some label is still
// filled as far as it goes. SetShown below does the same for objects.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// Treats a timer equal to the default DateTime as no cooldown and everything else as one still
// running. The clock is not compared here, so the answer rests entirely on what the timer returns.
bool CoolingDown(const PlayerCharacter& character) {
    return character.timer.GetTime(PopupPvpPlayerCamp::TimerKey) != engine::DateTime();
}

}  // namespace

void PopupPvpPlayerCamp::SetInfo(const CharacterEntity& entity) {
    currentCharacterEntity = entity;
    Write(profLevelText, fmt::format("{0} lv. {1}", engine::json::EnumName(entity.prof),
                                     PlayerCharacter::_GetCurrentLevel(entity.exp)));
    Write(characterNameText, entity.characterName);
    if (auto* avatar = baseCharacterAvatar.get()) avatar->SetInfo(entity);
    if (auto* emblem = guildEmblemWidget.get()) emblem->SetInfo(entity.guild);
    if (auto* emblem = guildEmblemWidgetSmall.get()) emblem->SetInfo(entity.guild);

    const AssetsDatabase* assets = AssetsDatabase::Instance();
    // A null result covers both a missing database and a guild without an asset; either way the
    // card shows the two "no guild" texts, never a half-filled pair.
    const GuildAsset* guild = assets ? assets->GetGuildAsset(entity.guild) : nullptr;
    if (guild) {
        Write(guildNameText, guild->guildName);
        Write(guildDescText, TranslationManager::Translate(guild->guildDesc));
    } else {
        Write(guildNameText, TranslationManager::Translate(NoGuildText));
        Write(guildDescText, TranslationManager::Translate(NoGuildDescText));
    }

    // Only rewards whose item the item file knows are shown, each slot with its own chance.
    std::vector<std::shared_ptr<PlayerItem>> stacks;
    // Runs parallel to `stacks`: both grow only for a reward that is kept. With rewards A 50%, an
    // unknown B 20% and C 5%, the stacks are A, C and the chances 50, 5, so the second slot reads
    // "5%". Pushing a chance before the item check would shift the labels.
    std::vector<int> chances;
    const ItemDatabase* items = ItemDatabase::Instance();
    if (const auto* rewards = assets ? assets->worldPvpRewardsTemplate.get() : nullptr) {
        for (const WorldPvpReward& reward : rewards->rewards) {
            auto item = items ? items->GetItemByName(reward.itemName) : nullptr;
            if (!item) {
                engine::Log::Warning("PvP reward " + reward.itemName + " is not an item; not shown");
                continue;
            }
            auto stack = std::make_shared<PlayerItem>();
            stack->SetGameItem(std::move(item));
            stack->qty = reward.qty;
            stacks.push_back(std::move(stack));
            chances.push_back(reward.chance);
        }
    }
    if (auto* row = lootWidget.get()) {
        row->SetInfo(stacks, true);
        // The row may have fewer slots than rewards, or more, so the loop stops at the shorter of
        // the two; surplus slots get no chance label.
        for (size_t i = 0; i < row->lootSlots.size() && i < chances.size(); ++i)
            if (auto* slot = row->lootSlots[i].get()) slot->SetSecondaryLabel(std::to_string(chances[i]) + "%");
    }

    const PlayerCharacter* own = PlayerCharacter::Instance();
    // Guild::None is ruled out first, since two characters without a guild would otherwise compare
    // equal and get the badge.
    SetShown(yourGuildBadge, own && entity.guild != Guild::None && entity.guild == own->guild);
    // Includes the null check on `own`, which is why the countdown below can use the pointer
    // without testing it again.
    const bool coolingDown = own && CoolingDown(*own);
    SetShown(timerWrapper, coolingDown);
    if (coolingDown)
        if (auto* countdown = serverTimeCountdownTimerWidget.get())
            countdown->SetInfo(own->timer.GetTime(TimerKey), ServerTimerTimeFormat::HMS, {});
    OverrideOpen();
}

// The refusals run in order: no character ends silently, then the cooldown, then the level, each
// of the latter two with its own toast. Level 9 is refused and level 10 passes. Only after all
// checks is any state changed.
void PopupPvpPlayerCamp::HandleAttack() {
    PlayerCharacter* own = PlayerCharacter::Instance();
    if (!own) return;
    if (CoolingDown(*own)) {
        player_feedback::Toast(CooldownText, NotificationType::Warning);
        return;
    }
    if (own->GetCurrentLevel() < MinLevel) {
        player_feedback::Toast(LevelText, NotificationType::Error);
        return;
    }
    // Checked before the cooldown is set: a start refused for HP or weapon must not cost the
    // 30 minutes. The encounter manager checks again.
    if (!own->CanStartBattle()) return;
    // The stored value is the end of the cooldown, not its start: an attack at 12:00 stores 12:30,
    // which SetInfo hands to the countdown unchanged.
    own->timer.SetTime(TimerKey, engine::DateTime::Now().AddMinutes(CooldownMinutes));
    auto encounter = std::make_shared<Encounter>();
    encounter->isWorldPvpBattle = true;
    // The encounter gets its own copy of the character, so reopening the popup for another camp
    // cannot swap the enemy of a battle already started.
    encounter->pvpEnemies.push_back(std::make_shared<const CharacterEntity>(currentCharacterEntity));
    if (auto* encounters = EncounterManager::Instance()) encounters->StartEncounter(encounter);
}

PopupPvpPlayerCamp* PopupPvpPlayerCampPrefab(engine::GameObject* parent, int lootSlots) {
    // Only a negative count asks for the content's number of rewards; an explicit 0 stays 0.
    // Without content or a rewards template the row is built with no slots.
    if (lootSlots < 0) {
        auto content = EditorContent::Current();
        const auto* rewards = content ? content->assets.worldPvpRewardsTemplate.get() : nullptr;
        lootSlots = rewards ? static_cast<int>(rewards->rewards.size()) : 0;
    }
    auto* popup = BuildPopup<PopupPvpPlayerCamp>(parent, "popupPvpPlayerCamp");
    engine::GameObject* root = popup->gameObject();
    auto text = [root](const char* name) { return engine::GameObject::Create(name, root)->AddComponent<engine::Text>(); };
    popup->profLevelText = text("profLevelText");
    popup->characterNameText = text("characterNameText");
    auto* avatar = BaseCharacterAvatarPrefab(root, nullptr);
    avatar->SetName("baseCharacterAvatar");
    popup->baseCharacterAvatar = avatar->GetComponent<BaseCharacterAvatar>();
    auto* emblem = GuildEmblemWidgetPrefab(root);
    emblem->SetName("guildEmblemWidget");
    popup->guildEmblemWidget = emblem->GetComponent<GuildEmblemWidget>();
    auto* small = GuildEmblemWidgetPrefab(root);
    small->SetName("guildEmblemWidgetSmall");
    popup->guildEmblemWidgetSmall = small->GetComponent<GuildEmblemWidget>();
    // Created switched off, as is the timer wrapper below; SetInfo decides on each opening whether
    // they appear.
    popup->yourGuildBadge = engine::GameObject::Create("yourGuildBadge", root, false);
    auto* loot = LootWidgetPrefab(root, "lootWidget", lootSlots);
    // A preview: nothing here is taken.
    if (auto* takeAll = loot->Find("TryToTakeAll")) takeAll->SetActive(false);
    popup->lootWidget = loot->GetComponent<LootWidget>();
    popup->guildNameText = text("guildNameText");
    popup->guildDescText = text("guildDescText");
    auto* wrapper = engine::GameObject::Create("timerWrapper", root, false);
    popup->timerWrapper = wrapper;
    popup->serverTimeCountdownTimerWidget =
        ServerTimeCountdownTimerWidgetPrefab(wrapper)->GetComponent<ServerTimeCountdownTimerWidget>();
    // The click handler holds a reference and checks it on each click instead of capturing the raw
    // popup pointer, which could outlive the popup.
    engine::Ref<PopupPvpPlayerCamp> self(popup);
    engine::GameObject::Create("HandleAttack", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleAttack();
    });
    return popup;
}

}  // namespace game
