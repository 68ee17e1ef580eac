/*
 * Resolves a rare-loot record into display strings: From looks up the translation, colour, rarity
 * name, bonus prefix and item name, and ColorHex formats the colour for a rich-text tag.
 */
#include "social/chat_rare_loot_text.h"

#include <cstdio>

#include "engine/json/enum_names.h"
#include "model/item_database.h"
#include "model/rarity_static.h"
#include "ui/translation_manager.h"

namespace game {
namespace {

unsigned ChannelByte(float channel) {
    const float scaled = channel * 255.0f;
    // Written as a negation so that NaN also gives 0. The limits come before the cast, as
    // converting a float outside the range of unsigned is undefined.
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    return static_cast<unsigned>(scaled);
}

}  // namespace

std::string ChatRareLootText::ColorHex(engine::Color color) {
    // Eight digits and the end zero. Red 1, green 0.5, blue 0 and alpha 1 give FF7F00FF, as 127.5
    // is cut to 127.
    char out[9];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                  ChannelByte(color.a));
    return out;
}

ChatRareLootText ChatRareLootText::From(const ChatRareLootMessageData& data) {
    ChatRareLootText text;
    text.acquired = TranslationManager::Translate("Has acquired");
    text.colorHex = ColorHex(RarityStatic::GetRarityColor(data.rarity));
    text.rarityName = engine::json::EnumName(data.rarity);
    text.bonusPrefix = RarityStatic::GetRarityEffectPrefix(RarityStatic::GetRarityEffect(data.rarityEffect));
    if (const ItemDatabase* items = ItemDatabase::Instance()) {
        if (auto item = items->GetItemById(data.itemId)) text.itemName = item->name;
    }
    return text;
}

}  // namespace game
