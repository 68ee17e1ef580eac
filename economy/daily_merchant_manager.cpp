/*
 * Keeps the player's daily offer in step with the server and shows it in the merchant panel.
 * RenderDailyMerchant asks the server first and turns the returned names into a merchant; without
 * a record it falls back to GetMerchantTemplate, which draws a new offer from the item database
 * and posts it. Both paths replace the static currentItemList, and HandleBuyDailyItem removes the
 * bought name from that list, posts the rest and renders again. The list therefore has to mirror
 * the offer on show, or a purchase would post the wrong remainder.
 */
#include "economy/daily_merchant_manager.h"

#include "economy/merchant_panel.h"
#include "engine/core/log.h"
#include "model/assets_database.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>
#include <utility>

namespace game {

namespace {

constexpr int kRecipesOnOffer = 4;
constexpr int kEquipmentOnOffer = 4;
constexpr const char* kDailyMerchantName = "Daily Merchant";
constexpr const char* kDailyMerchantDesc =
    "New rare-quality items every day. As you grow stronger, I\u2019ll bring you even better gear!";

std::string Avatar() {
    auto* assets = AssetsDatabase::Instance();
    return assets != nullptr ? assets->dailyMerchantAvatar : std::string();
}

// Without a controller or panel nothing is shown, though currentItemList has already been replaced
// by then.
void Show(const DynamicMerchantTemplate& merchant) {
    auto* registry = UiController::Instance();
    if (auto* panel = registry != nullptr ? registry->merchantPanel.get() : nullptr) panel->SetInfo(merchant);
}

}  // namespace

std::vector<std::string> DailyMerchantManager::currentItemList;
std::function<engine::SystemRandom()> DailyMerchantManager::makeGenerator = [] { return engine::SystemRandom(); };

std::string DailyMerchantManager::GeneralDateTime(const engine::DateTime& value) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", value.Month(), value.Day(), value.Year(), value.Hour(),
                       value.Minute(), value.Second());
}

engine::Task<> DailyMerchantManager::RenderDailyMerchant() {
    player_feedback::ShowGlobalLoader();
    std::optional<DailyMerchantEntity> record;
    if (auto* character = PlayerCharacter::Instance()) {
        try {
            auto reply = co_await CharacterRepository().GetDailyMerchant(character->characterId);
            // The record stays empty when there is no character, when the reply is unsuccessful or
            // has no data, and when the request throws; all of these lead to a newly rolled offer.
            // A record whose list is empty still counts as an offer and is shown without items.
            if (reply.success && reply.data) record = std::move(*reply.data);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Cannot fetch the daily merchant ") + e.what());
        }
    }
    if (record) {
        DynamicMerchantTemplate merchant;
        merchant.avatar = Avatar();
        merchant.npcName = kDailyMerchantName;
        // Both parts are translated before they are joined, because the result contains a changing
        // time. The refresh moment is converted to local time for the player.
        merchant.npcDesc = TranslationManager::Translate(kDailyMerchantDesc) +
                           TranslationManager::TranslateFormat(" Daily Merchant offer refresh at: {0}",
                                                               GeneralDateTime(record->refreshAt.ToLocalTime()));
        auto* items = ItemDatabase::Instance();
        for (const std::string& name : record->dailyMerchant) {
            auto item = items != nullptr ? items->GetItemByName(name) : nullptr;
            // A row needs the item's template: a name the content lacks is left out.
            if (item == nullptr) {
                engine::Log::Warning(fmt::format("The daily merchant offers \"{0}\", which is no known item", name));
                continue;
            }
            // Names and prices are pushed in pairs, since the panel data matches them by index; an
            // unknown item has to be skipped before either push.
            merchant.sellingItemNames.push_back(item->name);
            merchant.sellingItemsPrice.push_back(item->serverPrice);
        }
        // Takes the server's full list, including names skipped above, so that a later purchase
        // posts them back instead of dropping them.
        currentItemList = record->dailyMerchant;
        Show(merchant);
    } else {
        Show(GetMerchantTemplate());
    }
    player_feedback::HideGlobalLoader();
}

DynamicMerchantTemplate DailyMerchantManager::GetMerchantTemplate() {
    const int cap = GetMaxItemPriceByPlayerLevel();
    std::vector<std::shared_ptr<const GameItem>> recipes;
    std::vector<std::shared_ptr<const GameItem>> equipment;
    if (auto* items = ItemDatabase::Instance()) {
        for (const auto& item : items->items) {
            if (item == nullptr) continue;
            // Recipes are tested first and enter their pool whatever their price; the price range
            // applies to equipment alone. At level 10 the cap is 1500, so a piece at 1499
            // qualifies and one at 1500 does not.
            if (item->IsCraftingRecipe()) recipes.push_back(item);
            else if (item->serverPrice >= 1 && item->serverPrice < cap && item->IsEqItem()) equipment.push_back(item);
        }
    }
    // Recipes and equipment are drawn separately, so a shortage in one pool is not made up from
    // the other. Recipes come first in the offer.
    auto offer = GetRandomUniqueItems(recipes, kRecipesOnOffer);
    auto pieces = GetRandomUniqueItems(equipment, kEquipmentOnOffer);
    offer.insert(offer.end(), pieces.begin(), pieces.end());

    DynamicMerchantTemplate merchant;
    merchant.avatar = Avatar();
    merchant.npcName = kDailyMerchantName;
    merchant.npcDesc = kDailyMerchantDesc;
    for (const auto& item : offer) {
        merchant.sellingItemNames.push_back(item->name);
        merchant.sellingItemsPrice.push_back(item->serverPrice);
    }
    currentItemList = merchant.sellingItemNames;
    engine::Detach(CharacterRepository().UpdateDailyMerchant(currentItemList));
    return merchant;
}

// The first bound includes its level and the others do not: level 10 gives 1500, 11 gives 5500, 20
// gives 21000, 30 to 69 give 70000, and 70 upwards gives 95000. Without a character the level
// counts as 1.
int DailyMerchantManager::GetMaxItemPriceByPlayerLevel() {
    auto* character = PlayerCharacter::Instance();
    const int level = character != nullptr ? character->GetCurrentLevel() : 1;
    if (level <= 10) return 1500;
    if (level < 20) return 5500;
    if (level < 30) return 21000;
    if (level < 70) return 70000;
    return 95000;
}

// Gives each entry a random key, sorts by key and takes the first `count`. With keys 70, 10 and 40
// for A, B and C and a count of 2, the result is B, C. Entries are picked by position, so the
// result is distinct as long as the source has no duplicates.
std::vector<std::shared_ptr<const GameItem>> DailyMerchantManager::GetRandomUniqueItems(
    const std::vector<std::shared_ptr<const GameItem>>& sourceList, int count) {
    if (sourceList.empty() || count <= 0) return {};
    // Each draw makes its own generator, so a fixed seed in makeGenerator gives both draws of an
    // offer the same key sequence.
    engine::SystemRandom generator = makeGenerator();
    std::vector<std::pair<int, std::shared_ptr<const GameItem>>> keyed;
    keyed.reserve(sourceList.size());
    for (const auto& item : sourceList) keyed.emplace_back(generator.Next(0, INT_MAX), item);
    // The stable sort keeps source order for equal keys, which makes a draw repeatable for a given
    // seed.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<const GameItem>> picked;
    for (size_t i = 0; i < keyed.size() && static_cast<int>(i) < count; ++i) picked.push_back(keyed[i].second);
    return picked;
}

engine::Task<> DailyMerchantManager::HandleBuyDailyItem(std::string itemName) {
    player_feedback::ShowGlobalLoader();
    auto found = std::find(currentItemList.begin(), currentItemList.end(), itemName);
    // Removes one occurrence, leaving any further copy of the same name on offer. A name not in
    // the list changes nothing, and the list is posted as it is.
    if (found != currentItemList.end()) currentItemList.erase(found);
    try {
        // Awaited, unlike the post of a new roll, because the render below fetches the offer again
        // and should find the shortened list.
        co_await CharacterRepository().UpdateDailyMerchant(currentItemList);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Cannot post the daily merchant offer ") + e.what());
    }
    co_await RenderDailyMerchant();
}

}  // namespace game
