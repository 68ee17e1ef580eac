/*
 * Takes a guild war from the draw of a mode to the start of its battle. Opening resets the panel
 * and starts the roulette, whose callback records the mode and gathers players from the server,
 * monsters from the database, or both. The three fighter lists filled this way feed the slots on
 * screen and later the Encounter that StartGuildWar hands over. The draw flag and the drawn asset
 * together decide whether starting and closing are allowed. Callbacks hold an engine::Ref and
 * check it, because the panel may be gone by the time they run.
 */
#include "social/guild_war_panel.h"

#include <algorithm>
#include <numeric>

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_blocker.h"
#include "model/monster_database.h"
#include "model/notification_type.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/guild_repository.h"
#include "social/guild_war_character_widget.h"
#include "social/guild_war_roulette.h"
#include "ui/build_panel.h"
#include "ui/popup_controller.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"

namespace game {
namespace {

// Gives None when there is no player character.
Guild OwnGuild() {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    return own ? own->guild : Guild::None;
}

// Every guild but Flameborn, None included, is matched against Flameborn.
Guild OtherGuild() { return OwnGuild() == Guild::Flameborn ? Guild::Frostveil : Guild::Flameborn; }

// The players found; a failed search finds nobody and says why.
engine::Task<std::vector<std::shared_ptr<const CharacterEntity>>> FindPlayers(Guild guild, int count) {
    auto reply = co_await GuildRepository().GuildAllyOrEnemyPlayers(guild, count);
    std::vector<std::shared_ptr<const CharacterEntity>> found;
    if (!reply.success) {
        player_feedback::Toast(reply.message.value_or(""), NotificationType::Error);
        co_return found;
    }
    // A successful reply without data also gives an empty list. The entities are moved out of the
    // reply, which is not used again.
    if (reply.data)
        for (auto& entity : *reply.data) found.push_back(std::make_shared<const CharacterEntity>(std::move(entity)));
    co_return found;
}

}  // namespace

void GuildWarPanel::Open() {
    UiPanel::Open();
    SetInfo();
}

void GuildWarPanel::SetInfo() {
    // Set on opening, before a mode is drawn, so the cooldown runs whether or not a battle
    // follows.
    if (auto* own = PlayerCharacter::Instance()) own->timer.SetTime("gw_time", engine::DateTime::Now().AddHours(4));
    pvpEnemies.clear();
    pvpAllies.clear();
    pveEnemies.clear();
    currentGuildWarAsset.reset();
    // The flag and the loader must be set before the roulette starts. With no modes to draw, the
    // callback runs before StartRoulette returns, and setting them afterwards would leave the
    // panel locked.
    isGuildRouletteInProgress = true;
    if (auto* l = loader.get()) l->SetActive(true);
    for (auto& slot : enemies)
        if (auto* s = slot.get()) s->Clear();
    for (auto& slot : allies)
        if (auto* s = slot.get()) s->Clear();
    engine::Ref<GuildWarPanel> self(this);
    if (auto* roulette = guildWarRoulette.get()) {
        roulette->StartRoulette([self](std::optional<GuildWarAsset> asset) {
            if (auto* panel = self.get()) panel->OnGuildWarRouletteEnd(std::move(asset));
        });
    } else {
        // Without a roulette the draw ends here with no mode, which clears the flag and hides the
        // loader again.
        OnGuildWarRouletteEnd(std::nullopt);
    }
}

void GuildWarPanel::OnGuildWarRouletteEnd(std::optional<GuildWarAsset> asset) {
    isGuildRouletteInProgress = false;
    currentGuildWarAsset = asset;
    // The player's own slot is filled whatever the draw gave, even when there is no mode.
    if (!allies.empty()) {
        if (auto* slot = allies.front().get()) slot->SetInfo(CharacterEntity::FromPlayerCharacter());
    }
    const GuildWarType type = asset ? asset->type : GuildWarType::None;
    switch (type) {
        case GuildWarType::OneVsOne:
        case GuildWarType::TwoVsTwo:
        case GuildWarType::ThreeVsThree:
        case GuildWarType::FourVsFour:
            // The value of these four modes doubles as the team size: ThreeVsThree is 3, which
            // asks for three opponents and two allies besides the player.
            engine::Detach(PreparePvpWar(static_cast<int>(type)));
            break;
        case GuildWarType::OneVsThreeMonsters:
            pveEnemies = PickMonsters(3);
            ShowEnemies();
            break;
        case GuildWarType::OneVsFourMonsters:
            pveEnemies = PickMonsters(4);
            ShowEnemies();
            break;
        case GuildWarType::TwoVsFourMonsters:
            engine::Detach(PrepareTeamPveWar());
            break;
        // None gathers nobody, so the lists stay as empty as SetInfo left them.
        default:
            break;
    }
    if (auto* l = loader.get()) l->SetActive(false);
}

// The two searches run one after the other: n opponents, then n - 1 allies, as the player takes
// the first ally slot. For n = 1 the ally search is skipped. A failed search leaves its side empty
// without stopping the other.
engine::Task<> GuildWarPanel::PreparePvpWar(int n) {
    auto found = co_await FindPlayers(OtherGuild(), n);
    if (n >= 2) {
        pvpAllies = co_await FindPlayers(OwnGuild(), n - 1);
        ShowAllies();
    }
    pvpEnemies = std::move(found);
    ShowEnemies();
}

engine::Task<> GuildWarPanel::PrepareTeamPveWar() {
    // Picked before the wait but stored after it, so monsters and ally appear together. If the
    // ally search fails, the monsters are still shown.
    auto monsters = PickMonsters(4);
    auto ally = co_await FindPlayers(OwnGuild(), 1);
    pveEnemies = std::move(monsters);
    pvpAllies = std::move(ally);
    ShowEnemies();
    ShowAllies();
}

std::vector<std::shared_ptr<const MonsterData>> GuildWarPanel::PickMonsters(int count) {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    const MonsterDatabase* database = MonsterDatabase::Instance();
    if (!database) return {};
    // Without a player character level 1 is assumed, which asks for level 11; a player of level 12
    // asks for level 22.
    auto band = database->GetMonstersForPlayerLevel((own ? own->GetCurrentLevel() : 1) + 10);
    // A band with no more monsters than asked for is returned whole, in its own order and without
    // using up random draws.
    if (static_cast<int>(band.size()) <= count) return band;
    // Ordered by one fresh draw per monster, in the band's order.
    std::vector<float> keys;
    keys.reserve(band.size());
    for (size_t i = 0; i < band.size(); ++i) keys.push_back(random->Value());
    std::vector<size_t> order(band.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Indices are sorted instead of the keys, so each key stays tied to its monster. Keys 0.7,
    // 0.2, 0.5 give the order 1, 2, 0, and a count of 2 then picks monsters 1 and 2. The stable
    // sort keeps the band's order for equal keys.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::shared_ptr<const MonsterData>> picked;
    for (int i = 0; i < count; ++i) picked.push_back(band[order[static_cast<size_t>(i)]]);
    return picked;
}

// Players and monsters share one run of slots, players first. Fighters beyond the last slot are
// not shown, and slots left over keep what they had, which is why SetInfo clears them beforehand.
void GuildWarPanel::ShowEnemies() {
    size_t slot = 0;
    for (const auto& player : pvpEnemies) {
        if (slot >= enemies.size()) return;
        // The slot is used up even if its widget or the player is null, so later fighters keep
        // their positions.
        if (auto* s = enemies[slot++].get(); s && player) s->SetInfo(*player);
    }
    for (const auto& monster : pveEnemies) {
        if (slot >= enemies.size()) return;
        if (auto* s = enemies[slot++].get()) s->SetInfo(monster);
    }
}

void GuildWarPanel::ShowAllies() {
    // Shifted by one because slot 0 is the player: four slots show at most three allies. Writing
    // the bound as i + 1 < size avoids the unsigned wrap that size - 1 would give on an empty
    // list.
    for (size_t i = 0; i < pvpAllies.size() && i + 1 < allies.size(); ++i)
        if (auto* s = allies[i + 1].get(); s && pvpAllies[i]) s->SetInfo(*pvpAllies[i]);
}

void GuildWarPanel::StartGuildWar() {
    // The draw must have given a mode.
    if (isGuildRouletteInProgress || !currentGuildWarAsset) return;
    auto* hub = PopupController::Instance();
    if (!hub) return;
    engine::Ref<GuildWarPanel> self(this);
    hub->Confirm("Are you sure to start guild war?", [self] {
        auto* panel = self.get();
        auto* manager = EncounterManager::Instance();
        // Checked again because the answer comes later: the panel or the manager may be gone by
        // then, or a new SetInfo may have reset the mode.
        if (!panel || !manager || !panel->currentGuildWarAsset) return;
        auto encounter = std::make_shared<Encounter>();
        // The lists are copied, so a later SetInfo that clears the panel's own lists leaves the
        // encounter's fighters in place.
        encounter->pvpAllies = panel->pvpAllies;
        encounter->pvpEnemies = panel->pvpEnemies;
        encounter->monsters = panel->pveEnemies;
        encounter->isGuildWar = true;
        encounter->guildWarType = panel->currentGuildWarAsset->type;
        manager->StartEncounter(std::move(encounter));
    });
}

void GuildWarPanel::Close() {
    if (isGuildRouletteInProgress) {
        player_feedback::Toast(TranslationManager::Translate("Please wait until the battle mode draw is complete."),
                               NotificationType::Error);
        return;
    }
    // With no mode drawn there is no war to leave, so the panel closes without asking.
    if (!currentGuildWarAsset) {
        UiPanel::Close();
        return;
    }
    auto* hub = PopupController::Instance();
    // Without a popup controller nothing can be confirmed, so the panel stays open.
    if (!hub) return;
    engine::Ref<GuildWarPanel> self(this);
    hub->Confirm("Are you sure you want to leave the Guild War? Your progress will be recorded as 0 points!", [self] {
        // The qualified call goes straight to the base class; a plain Close would come back to
        // this method and ask again.
        if (auto* panel = self.get()) panel->UiPanel::Close();
    });
}

GuildWarPanel* GuildWarPanelPrefab(engine::GameObject* parent, const std::string& name) {
    auto* panel = BuildPanel<GuildWarPanel>(parent, name);
    auto* root = panel->gameObject();
    auto* content = panel->scrollRect->content.get();
    engine::Ref<GuildWarPanel> self(panel);

    panel->guildWarRoulette = GuildWarRoulettePrefab(content)->GetComponent<GuildWarRoulette>();
    auto* alliesRow = engine::GameObject::Create("allies", content);
    auto* enemiesRow = engine::GameObject::Create("enemies", content);
    // Four slots a side hold the largest team and the largest group of monsters among the modes.
    for (int i = 0; i < 4; ++i) {
        panel->allies.emplace_back(GuildWarCharacterWidgetPrefab(alliesRow)->GetComponent<GuildWarCharacterWidget>());
        panel->enemies.emplace_back(GuildWarCharacterWidgetPrefab(enemiesRow)->GetComponent<GuildWarCharacterWidget>());
    }
    auto* start = engine::GameObject::Create("StartGuildWar", content);
    start->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->StartGuildWar();
    });
    AddTranslatedText(engine::GameObject::Create("label", start), "Start");
    // Over the content, under the back button: leaving stays possible (and refused) during the draw.
    auto* loader = engine::GameObject::Create("loader", root, false);
    loader->SetSiblingIndex(panel->scrollRect->gameObject()->GetSiblingIndex() + 1);
    loader->AddComponent<engine::InputBlocker>();
    panel->loader = loader;
    return panel;
}

}  // namespace game
