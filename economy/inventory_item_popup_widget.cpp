/*
 * Builds the item popup and fills it for one stack at a time. SetInfo stores the stack and the
 * place it was opened from, lets SetGameItemInfo write the lines, the socket, the buttons and the
 * drop list, and opens the popup last. The stored type decides which action buttons appear and
 * whether the socket can be changed. The same objects are reused for the next item, so a line has
 * to be hidden as well as shown, or the previous item's value would remain. The prefab function at
 * the end creates the objects, stores references to them and ties the buttons to their handlers.
 */
#include "economy/inventory_item_popup_widget.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/spell_grid_preview_widget.h"
#include "economy/embed_item_widget.h"
#include "economy/inventory_panel.h"
#include "economy/monster_label_widget.h"
#include "economy/rarity_bonus_widget.h"
#include "economy/rarity_chance_badge_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/enum_names.h"
#include "engine/ui/button.h"
#include "model/global_variables.h"
#include "model/helper.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_feedback.h"
#include "model/rarity_static.h"
#include "model/spell_database.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"

namespace game {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Shown for a worn item, both when its empty socket is tapped and when its soulshard is to be
// cleared.
constexpr const char* kMoveToInventory =
    "Please move the item from your equipment to the inventory to embed a Soulshard.";

std::string T(std::string_view text) { return TranslationManager::Translate(text); }

// An unset reference is skipped here and in the two helpers below, so the callers can name a popup
// part without testing for it.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->SetText(text);
}

void Paint(const engine::Ref<engine::Text>& label, engine::Color color) {
    if (auto* t = label.get()) t->SetColor(color);
}

// A stat line: shown with "+value" from 1 on.
void PlusLine(const engine::Ref<engine::GameObject>& wrapper, const engine::Ref<engine::Text>& text, int value) {
    // A value of 3 reads "+3"; 0 or less hides the line and leaves its old text in place unseen.
    Show(wrapper, value >= 1);
    if (value >= 1) Write(text, "+" + std::to_string(value));
}

}  // namespace

std::string InventoryItemPopupWidget::FeedTimeText(int feedTime) {
    return HpManaRegenManager::CalcFeedTimeToHumanTimeString(feedTime);
}

// An item without a template is dropped and the popup is not opened; with the pointer reset, the
// handlers that test it return early. Otherwise the popup is filled first and opened afterwards.
void InventoryItemPopupWidget::SetInfo(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) {
    currentType = type;
    currentPlayerItem = std::move(playerItem);
    if (currentPlayerItem == nullptr || currentPlayerItem->gameItem() == nullptr) {
        // Nothing to describe: a popup of a stack the content lacks would read a missing template.
        engine::Log::Warning("The item popup was asked for an item the item database lacks");
        currentPlayerItem = nullptr;
        return;
    }
    SetGameItemInfo(currentPlayerItem);
    OpenPopup();
}

// Needs a non-null item with a template, which SetInfo has checked; both are dereferenced at once.
// The order of the steps matters for soulshards: step 7 fills the attack and element lines, and
// the later weapon and element steps must not hide them again.
void InventoryItemPopupWidget::SetGameItemInfo(const std::shared_ptr<PlayerItem>& playerItem) {
    const PlayerItem& item = *playerItem;
    const GameItem& g = *item.gameItem();

    // 1-2: name and rarity effect. Names and prefixes stay in the language of the content.
    RarityBonus bonus = RarityStatic::GetRarityEffect(item.rarityEffect);
    std::string prefix = RarityStatic::GetRarityEffectPrefix(bonus);
    auto* bonusLine = RarityBonusWidget.get();
    // Hidden first, so the bonus of the item shown before cannot stay when this one has none.
    if (bonusLine != nullptr) bonusLine->gameObject()->SetActive(false);
    // A rarity above 0 is enough to show the line even when the effect has no prefix for the
    // title.
    bool showBonusLine = !prefix.empty() || item.rarity > 0;
    Write(Title, prefix.empty() ? g.name : prefix + " " + g.name);
    if (showBonusLine && bonusLine != nullptr) {
        bonusLine->SetInfo(bonus, item);
        bonusLine->gameObject()->SetActive(true);
    }

    // 3-4
    if (auto* slot = uiInventoryItem.get()) {
        slot->Clear();
        // The picture slot gets PreviewOnly whatever place the popup was opened from; the actions
        // belong to the popup's own buttons.
        slot->SetInfo(playerItem, UiInventoryButtonType::PreviewOnly);
    }
    std::string subtitle = T(g.description);

    // 5
    SetSocketInfo(playerItem);

    // 6: a rune describes its spell instead of itself.
    if (!g.runeSpellName.empty()) {
        auto* spells = SpellDatabase::Instance();
        auto spell = spells != nullptr ? spells->GetBySpellName(g.runeSpellName) : nullptr;
        // Replaces the description taken above. When the spell is not found, the general sentence
        // still stands, followed by an empty line.
        subtitle = T("You can use the rune in battle. Assign it to your battle bar to use it during combat. ") + "\n" +
                   (spell != nullptr ? T(spell->description) : std::string());
        Show(MagLevelWrapper, spell != nullptr);
        if (spell != nullptr) Write(MagLevelText, std::to_string(spell->maglv));
        // A spell without a range pattern keeps its magic level line but hides the grid.
        bool hasRange = spell != nullptr && !spell->range.empty();
        Show(spellGridPreviewWidgetWrapper, hasRange);
        if (hasRange)
            if (auto* preview = spellGridPreviewWidget.get()) preview->SetInfo(spell->range);
        if (spell == nullptr) engine::Log::Warning("Rune spell \"" + g.runeSpellName + "\" is not in the spell database");
    } else {
        Show(MagLevelWrapper, false);
        Show(spellGridPreviewWidgetWrapper, false);
    }

    // 7: a soulshard shows what it does once embedded.
    const bool soulshard = g.IsSoulshard();
    // With damage 5 to 10 and 3 hits the line reads "5-10 per 3 attacks" before translation. The
    // two wrappers are switched on here because a soulshard need not be a weapon or have an
    // element of its own.
    if (soulshard) {
        Write(AttackText,
              fmt::format("{0}-{1} {2} {3} {4}", g.socketDmgMin, g.socketDmgMax, T("per"), g.socketHitsToExec, T("attacks")));
        Write(ElementText, g.socketElement);
        Show(AttackWrapper, true);
        Show(ElementWrapper, true);
    }

    // 8
    const bool equipment = g.IsEqItem();
    Show(RarityWrapper, equipment);
    if (equipment)
        if (auto* badge = rarityChanceBadgeWidget.get()) badge->SetInfo(item.rarity, 0);

    // 9-14: the description block.
    if (subtitle.size() > 1) subtitle += " ";
    // From here on the subtitle grows piece by piece; the label is written once, after the last
    // piece has been added.
    if (g.IsAmmoRequiredToAttack())
        subtitle += T("Requires ammo") + " (" + g.ammoType + ") " + T("to perform attacks") + ". ";
    // In ounces, the scale of the capacity labels.
    subtitle += fmt::format("{0} {1:.2f} oz.", T("This item weighs"), g.GetWeight() / 100.0);
    // Charges and the destroyed mark come from this very item, while the feed time below comes
    // from the template shared by items of its kind.
    if (item.charges > 0) subtitle += fmt::format(" {0}: {1}", T("Charges left"), item.charges);
    if (item.isUsedByCharges) subtitle += " <color=red>" + T("This item is destroyed") + "</color>.";
    if (g.feedTime > 0)
        subtitle += " <color=green>" + T("HP and Mana regeneration active for") + ": +" + FeedTimeText(g.feedTime) +
                    "</color>.";
    Write(Subtitle, subtitle);

    // 15-17
    Show(ProfWrapper, !g.vocation.empty());
    if (!g.vocation.empty()) {
        std::string names;
        // The comma goes before each name but the first, so two professions read as "A, B" with
        // none left over at the end.
        for (CharacterProf prof : g.GetCanBeUsedBy()) names += (names.empty() ? "" : ", ") + engine::json::EnumName(prof);
        Write(ProfText, names);
    }
    Show(FromLevelWrapper, !g.fromLevel.empty());
    if (!g.fromLevel.empty()) Write(FromLevelText, g.fromLevel);
    Write(TypeText, g.GetItemType());

    // 18-21: the values include the rarity's multipliers.
    if (g.IsWeapon()) {
        Show(AttackWrapper, true);
        // The magic test comes first, so a magic weapon shows its damage range even if it also
        // needs ammo. Ammo weapons show no number of their own.
        if (g.IsMagicWeapon())
            Write(AttackText, fmt::format("Min. {0} - Max. {1}", item.GetMinDmg(), item.GetMaxDmg()));
        else if (g.IsAmmoRequiredToAttack())
            Write(AttackText, T("Depends on ammo"));
        else
            Write(AttackText, std::to_string(item.GetAttack()));
    } else if (!soulshard) {
        // A soulshard is left out, since its attack line was filled in step 7.
        Show(AttackWrapper, false);
    }
    Show(ArmorWrapper, g.weaponTypeEnum == WeaponType::Armor);
    if (g.weaponTypeEnum == WeaponType::Armor) Write(ArmorText, std::to_string(item.GetArmor()));
    // These five are read straight from the template `g`, without passing through the item as
    // attack, armor and defense do, so rarity does not change them here.
    PlusLine(MagicWrapper, MagicText, g.magic);
    PlusLine(ClubWrapper, ClubText, g.club);
    PlusLine(AxeWrapper, AxeText, g.axe);
    PlusLine(SwordWrapper, SwordText, g.sword);
    PlusLine(DistanceWrapper, DistanceText, g.distance);
    int defense = item.GetDefense();
    Show(DefenseWrapper, defense >= 1);
    if (defense >= 1) Write(DefenseText, std::to_string(defense));

    // 22-23
    Show(BreakChanceWrapper, g.breakchance > 0);
    // Written even when the wrapper above is hidden, which does no harm to the display because the
    // text sits inside it.
    Write(BreakChanceText, fmt::format("{0}%", g.breakchance));
    Show(SlotWrapper, equipment);
    Write(SlotText, engine::json::EnumName(g.slotTypeEnum));
    // A price below 1 shows dashes. Otherwise this is the full server price, not the half that a
    // quick sell pays.
    Write(MarketPriceText, g.serverPrice < 1 ? "---" : "~" + Helper::FormatPrice(g.serverPrice));
    // An element of the item's own wins over the socket element that step 7 wrote. A soulshard
    // without one keeps the line from step 7, which is why the hiding branch leaves it out.
    if (!g.element.empty()) {
        Show(ElementWrapper, true);
        Write(ElementText, g.element);
    } else if (!soulshard) {
        Show(ElementWrapper, false);
    }

    // 24: the monsters a party shard may call; without a script the line stays, empty.
    const bool partyShard = g.IsPartyShard();
    Show(PartyShardWrapper, partyShard);
    if (partyShard) {
        std::string lines;
        if (auto* database = ItemDatabase::Instance()) {
            for (const auto& script : database->partyShardItemScripts) {
                if (script.itemId != g.id) continue;
                for (const auto& monster : script.possibleMonsters) {
                    if (!lines.empty()) lines += "\n";
                    // The format is picked at run time, so fmt::runtime is needed to bypass the
                    // compile-time check. A chance of 20 reads "- Name [20%]", in red for a boss.
                    lines += fmt::format(fmt::runtime(monster.isBoss ? "<color=red>- {0} [{1}%]</color>" : "- {0} [{1}%]"),
                                         monster.monsterName, monster.chance);
                }
                // Just the first script with this item id counts; later ones with the same id are
                // not merged in.
                break;
            }
        }
        Write(PartyShardText, lines);
    }

    // 25
    auto reduction = [](const engine::Ref<engine::GameObject>& wrapper, const engine::Ref<engine::Text>& text, int v) {
        Write(text, std::to_string(v) + "%");
        Show(wrapper, v > 0);
    };
    reduction(DmgReductionPhysicalWrapper, DmgReductionPhysicalText, g.absorbPercentPhysical);
    reduction(DmgReductionMagicWrapper, DmgReductionMagicText, g.absorbPercentMagic);
    reduction(DmgReductionEnergyWrapper, DmgReductionEnergyText, g.absorbPercentEnergy);
    reduction(DmgReductionFireWrapper, DmgReductionFireText, g.absorbPercentFire);
    reduction(DmgReductionEarthWrapper, DmgReductionEarthText, g.absorbPercentEarth);

    // 26
    SetButtonVisibility();
    SetDropInfo();
}

// Handles four cases: no socket, a place where the socket can only be looked at, an empty socket
// and a filled one. The embed widget is reused between items, so both editable cases set its tap,
// clear and embed callbacks anew, with null where nothing should happen.
void InventoryItemPopupWidget::SetSocketInfo(const std::shared_ptr<PlayerItem>& playerItem) {
    const PlayerItem& item = *playerItem;
    if (item.gameItem()->socket < 1) {
        Show(socketWrapper, false);
        return;
    }
    Show(socketWrapper, true);
    auto* database = ItemDatabase::Instance();
    // Null for an empty socket, and also without a database. The code below tells empty from
    // filled by this pointer, not by `socketId`.
    auto soulshard = item.socketId >= 1 && database != nullptr ? database->GetItemById(item.socketId) : nullptr;
    auto* embed = socketEmbedWidget.get();
    // The callbacks below may run after this method has returned, so they hold a reference that is
    // tested before use instead of a bare `this`.
    engine::Ref<InventoryItemPopupWidget> self(this);
    auto closeThis = [self] {
        if (auto* p = self.get()) p->OverrideClose();
    };

    auto noSoulshardTexts = [&] {
        Write(socketItemNameText, "---");
        Write(socketChargesText, "---");
        Paint(socketItemNameText, kGrey);
    };
    // Reads `soulshard` without a test, so it may be called only once that is known to be
    // non-null. Capturing by reference is fine as neither text lambda is stored.
    auto soulshardTexts = [&] {
        Write(socketItemNameText, soulshard->name);
        Write(socketChargesText, std::to_string(item.socketCharges) + "x");
        // Set every time: the label is reused for every item.
        Paint(socketItemNameText, item.socketCharges < 1 ? engine::Color::Red() : engine::Color::White());
        // With 5 charges the name is white and "5x" green; with none the name turns red and "0x"
        // white.
        Paint(socketChargesText, item.socketCharges < 1 ? engine::Color::White() : engine::Color::Green());
    };

    // Outside the equipment and the bag, for example in loot or the depot, the socket is for
    // reading: the widget is hidden, the name is grey and the charges are not given.
    if (currentType != UiInventoryButtonType::EqSlot && currentType != UiInventoryButtonType::Inventory) {
        if (embed != nullptr) embed->gameObject()->SetActive(false);
        if (soulshard != nullptr) {
            Write(socketItemNameText, soulshard->name);
            Write(socketChargesText, "---");
            Paint(socketItemNameText, kGrey);
        } else {
            noSoulshardTexts();
        }
        return;
    }
    if (embed == nullptr) return;
    embed->gameObject()->SetActive(true);

    if (soulshard == nullptr) {
        noSoulshardTexts();
        // Both callbacks are dropped before Clear, so handlers registered for the item shown
        // earlier cannot run while the widget is being emptied.
        embed->RegisterOnClearCallback(nullptr);
        embed->RegisterOnEmbedCallback(nullptr);
        embed->Clear();
        if (currentType == UiInventoryButtonType::EqSlot) {
            // A worn item cannot take a soulshard: the picker stays shut and a tap only tells the
            // player to move the item first.
            embed->SetIsBlockToOpenPopup(true);
            embed->RegisterOnTapCallback([] { player_feedback::Toast(kMoveToInventory, NotificationType::Normal); });
        } else {
            embed->SetIsBlockToOpenPopup(false);
            embed->RegisterOnTapCallback(closeThis);
            std::shared_ptr<PlayerItem> target = playerItem;
            engine::Ref<EmbedItemWidget> embedRef(embed);
            // The pick arrives after the popup has shown the picked item itself, so the item to
            // embed into is the one of this showing, not whatever the popup shows by then.
            embed->RegisterOnEmbedCallback([self, target, embedRef](std::shared_ptr<PlayerItem> picked) {
                if (picked == nullptr) return;
                if (auto* p = self.get()) p->EmbedInto(target, picked);
            });
        }
        return;
    }

    soulshardTexts();
    // A filled socket never opens the picker: a pick would overwrite and destroy the soulshard.
    embed->SetIsBlockToOpenPopup(true);
    embed->RegisterOnTapCallback(nullptr);
    embed->RegisterOnEmbedCallback(nullptr);
    // A stack of one made just for display from the soulshard's template; it is not an item of the
    // bag. The embed callback is already null when it is set, so showing it cannot count as a
    // pick.
    auto shown = std::make_shared<PlayerItem>();
    shown->SetGameItem(soulshard);
    shown->qty = 1;
    embed->SetInfo(shown);
    if (currentType == UiInventoryButtonType::EqSlot) {
        // For a worn item a clear changes nothing on the item itself: the player gets the hint and
        // the popup closes.
        embed->RegisterOnClearCallback([closeThis] {
            player_feedback::Toast(kMoveToInventory, NotificationType::Normal);
            closeThis();
        });
    } else {
        std::shared_ptr<PlayerItem> target = playerItem;
        // The socket is emptied only when the player confirms. The popup closes as soon as the
        // question is up, so the question keeps its own pointer to the target and finds the panel
        // again when answered.
        embed->RegisterOnClearCallback([closeThis, target] {
            if (auto* hub = PopupController::Instance()) {
                hub->Confirm("Are you sure to remove Soulshard from this item?", [target] {
                    target->ClearSocket();
                    auto* registry = UiController::Instance();
                    if (auto* panel = registry != nullptr ? registry->inventoryPanel.get() : nullptr)
                        panel->RefreshInventory();
                });
            }
            closeThis();
        });
    }
}

// Puts the picked soulshard into the target, splitting a stack first. If EmbedSocket reports
// failure, the widget is emptied again so it does not show a soulshard the item lacks.
void InventoryItemPopupWidget::EmbedInto(const std::shared_ptr<PlayerItem>& target,
                                         const std::shared_ptr<PlayerItem>& picked) {
    auto* embed = socketEmbedWidget.get();
    auto socketItem = picked->gameItem();
    auto* character = PlayerCharacter::Instance();
    bool embedded = false;
    if (socketItem != nullptr && socketItem->IsSoulshard() && target->qty > 1 && character != nullptr) {
        // One soulshard sockets one piece: that piece leaves the stack as a stack of its own.
        auto& bag = character->playerInventory.inventory;
        // Compares pointers, so it finds this very stack and not another one of the same item.
        auto at = std::find(bag.begin(), bag.end(), target);
        // A stack of 4 becomes 3, and the new piece of 1 goes in right behind it, or at the end if
        // the stack is not in the bag. The stack is not merged back here, as the socketed piece
        // now differs from the rest.
        auto piece = target->GetSinglePlayerItem();
        target->qty -= 1;
        bag.insert(at == bag.end() ? bag.end() : at + 1, piece);
        embedded = piece->EmbedSocket(socketItem);
    } else {
        embedded = target->EmbedSocket(socketItem);
    }
    if (!embedded && embed != nullptr) {
        // The callback is taken off around Clear so that emptying the widget cannot start another
        // embed, then put back so the player can pick again.
        auto callback = embed->onEmbedCallback;
        embed->RegisterOnEmbedCallback(nullptr);
        embed->Clear();
        embed->RegisterOnEmbedCallback(std::move(callback));
    }
}

// A button added to the popup must be listed here too, or once shown it would stay visible for
// later items.
void InventoryItemPopupWidget::HideAllButtons() {
    for (auto* button : {&equipButton, &unEquipButton, &lootButton, &useButton, &dropButton, &removeFromBattleBarButton,
                         &addToBattleBarButton, &previewCraftingRecipeButton, &quickSellButton, &battleBarButton,
                         &selectItemButton, &addToDepotButton, &getFromDepotButton})
        Show(*button, false);
}

// Starts from all buttons hidden and switches on those that fit the place the popup was opened
// from. The recipe preview depends on the item alone, so it also appears in a pure preview.
void InventoryItemPopupWidget::SetButtonVisibility() {
    HideAllButtons();
    if (currentPlayerItem == nullptr || currentPlayerItem->gameItem() == nullptr) return;
    const GameItem& g = *currentPlayerItem->gameItem();
    if (g.IsCraftingRecipe()) Show(previewCraftingRecipeButton, true);
    switch (currentType) {
        case UiInventoryButtonType::PreviewOnly: break;
        case UiInventoryButtonType::EqSlot: Show(unEquipButton, true); break;
        case UiInventoryButtonType::Inventory:
            Show(equipButton, g.IsEqItem());
            Show(dropButton, true);
            Show(useButton, g.IsUsableItem());
            // In battle, equip and use are switched off again, and leaving the switch here keeps
            // quick sell and battle bar hidden. Drop remains.
            if (GlobalVariables::isInBattle) {
                Show(equipButton, false);
                Show(useButton, false);
                break;
            }
            Show(quickSellButton, g.serverPrice > 0);
            Show(battleBarButton, g.IsRune() || g.IsPotion());
            break;
        case UiInventoryButtonType::Loot: Show(lootButton, true); break;
        case UiInventoryButtonType::AddToBattleBar: Show(addToBattleBarButton, true); break;
        case UiInventoryButtonType::RemoveFromBattleBar: Show(removeFromBattleBarButton, true); break;
        case UiInventoryButtonType::SelectItem: Show(selectItemButton, true); break;
        case UiInventoryButtonType::AddToDepot: Show(addToDepotButton, true); break;
        case UiInventoryButtonType::Depot: Show(getFromDepotButton, true); break;
    }
}

// Fills the fixed row of labels with monsters whose loot has this item, in database order, until
// the labels run out. Without a match the whole block is hidden.
void InventoryItemPopupWidget::SetDropInfo() {
    if (currentPlayerItem == nullptr || currentPlayerItem->gameItem() == nullptr) return;
    const GameItem& g = *currentPlayerItem->gameItem();
    if (g.avoidRenderInDropWrapper) {
        Show(DropWrapper, false);
        return;
    }
    // Cleared first, since an earlier item may have used more labels than this one will.
    for (auto& label : MonsterLabelWidgets)
        if (auto* l = label.get()) l->gameObject()->SetActive(false);
    size_t filled = 0;
    engine::Ref<InventoryItemPopupWidget> self(this);
    if (auto* monsters = MonsterDatabase::Instance()) {
        for (const auto& monster : monsters->GetMonstersPossibleInWholeSwipeWorld()) {
            for (const auto& loot : monster->loot) {
                // Compares by item id. A monster that lists the item twice takes two labels, and
                // the limit is tested before the index below is used.
                if (loot.id != g.id || filled >= MonsterLabelWidgets.size()) continue;
                auto* label = MonsterLabelWidgets[filled++].get();
                if (label == nullptr) continue;
                // Loot chances are stored in thousandths of a percent: 2500 reads "[2.5%]".
                std::string text = "[" + fmt::format("{}", loot.chance / 1000.0) + "%] " + monster->name;
                label->SetInfo(monster, text, [self] {
                    if (auto* p = self.get()) p->OverrideClose();
                });
                label->gameObject()->SetActive(true);
            }
            if (filled >= MonsterLabelWidgets.size()) break;
        }
    }
    Show(DropWrapper, filled > 0);
}

void InventoryItemPopupWidget::OverrideClose() { ClosePopup(); }

// Creates the object tree once and stores references to its parts. `monsterLabels` sets how many
// drop entries SetDropInfo can show at most.
InventoryItemPopupWidget* InventoryItemPopupWidgetPrefab(engine::GameObject* parent, const std::string& name,
                                                         int monsterLabels) {
    using engine::GameObject;
    auto* popup = BuildPopup<InventoryItemPopupWidget>(parent, name);
    auto* root = popup->gameObject();
    auto text = [](GameObject* under, const std::string& n) {
        return GameObject::Create(n, under)->AddComponent<engine::Text>();
    };
    popup->uiInventoryItem = UiInventoryItemPrefab(root, "uiInventoryItem", true, false)->GetComponent<UiInventoryItem>();
    popup->Title = text(root, "Title");
    popup->Subtitle = text(root, "Subtitle");
    // Each line is a wrapper holding its text.
    auto line = [&](engine::Ref<GameObject>& wrapper, engine::Ref<engine::Text>* label, const std::string& stem) {
        // Created switched off, so a line stays hidden until the item being shown turns it on.
        auto* w = GameObject::Create(stem + "Wrapper", root, false);
        wrapper = w;
        if (label != nullptr) *label = text(w, stem + "Text");
        return w;
    };
    line(popup->FromLevelWrapper, &popup->FromLevelText, "FromLevel");
    line(popup->MagLevelWrapper, &popup->MagLevelText, "MagLevel");
    line(popup->TypeWrapper, &popup->TypeText, "Type");
    // SetGameItemInfo writes the type text but does not toggle this wrapper, so it is switched on
    // once here.
    popup->TypeWrapper->SetActive(true);
    // No label is passed, because this wrapper holds the badge created next instead of a text.
    auto* rarity = line(popup->RarityWrapper, nullptr, "Rarity");
    popup->rarityChanceBadgeWidget =
        RarityChanceBadgeWidgetPrefab(rarity, "rarityChanceBadgeWidget")->GetComponent<RarityChanceBadgeWidget>();
    popup->RarityBonusWidget = RarityBonusWidgetPrefab(root, "RarityBonusWidget")->GetComponent<RarityBonusWidget>();
    line(popup->AttackWrapper, &popup->AttackText, "Attack");
    line(popup->DefenseWrapper, &popup->DefenseText, "Defense");
    line(popup->ArmorWrapper, &popup->ArmorText, "Armor");
    line(popup->MagicWrapper, &popup->MagicText, "Magic");
    line(popup->ClubWrapper, &popup->ClubText, "Club");
    line(popup->AxeWrapper, &popup->AxeText, "Axe");
    line(popup->SwordWrapper, &popup->SwordText, "Sword");
    line(popup->DistanceWrapper, &popup->DistanceText, "Distance");
    line(popup->ProfWrapper, &popup->ProfText, "Prof");
    line(popup->SlotWrapper, &popup->SlotText, "Slot");
    line(popup->ElementWrapper, &popup->ElementText, "Element");
    line(popup->BreakChanceWrapper, &popup->BreakChanceText, "BreakChance");
    line(popup->PartyShardWrapper, &popup->PartyShardText, "PartyShard");
    line(popup->DmgReductionPhysicalWrapper, &popup->DmgReductionPhysicalText, "DmgReductionPhysical");
    line(popup->DmgReductionMagicWrapper, &popup->DmgReductionMagicText, "DmgReductionMagic");
    line(popup->DmgReductionEnergyWrapper, &popup->DmgReductionEnergyText, "DmgReductionEnergy");
    line(popup->DmgReductionFireWrapper, &popup->DmgReductionFireText, "DmgReductionFire");
    line(popup->DmgReductionEarthWrapper, &popup->DmgReductionEarthText, "DmgReductionEarth");
    popup->MarketPriceText = text(root, "MarketPriceText");
    auto* drop = GameObject::Create("DropWrapper", root, false);
    popup->DropWrapper = drop;
    for (int i = 0; i < monsterLabels; ++i) {
        auto* label = MonsterLabelWidgetPrefab(drop, "MonsterLabelWidgets" + std::to_string(i));
        label->SetActive(false);
        popup->MonsterLabelWidgets.emplace_back(label->GetComponent<MonsterLabelWidget>());
    }
    auto* preview = GameObject::Create("spellGridPreviewWidgetWrapper", root, false);
    popup->spellGridPreviewWidgetWrapper = preview;
    popup->spellGridPreviewWidget =
        SpellGridPreviewWidgetPrefab(preview, "spellGridPreviewWidget")->GetComponent<SpellGridPreviewWidget>();
    auto* socket = GameObject::Create("socketWrapper", root, false);
    popup->socketWrapper = socket;
    popup->socketEmbedWidget = EmbedItemWidgetPrefab(socket, "socketEmbedWidget")->GetComponent<EmbedItemWidget>();
    popup->socketItemNameText = text(socket, "socketItemNameText");
    popup->socketChargesText = text(socket, "socketChargesText");
    struct ButtonEntry {
        engine::Ref<GameObject>* field;
        const char* name;
        void (InventoryItemPopupWidget::*action)();
    };
    using W = InventoryItemPopupWidget;
    // Ties each button's field and object name to its handler. The fields here must match the list
    // in HideAllButtons.
    const ButtonEntry buttons[] = {
        {&popup->equipButton, "equipButton", &W::HandleEquip},
        {&popup->unEquipButton, "unEquipButton", &W::HandleUnEquip},
        {&popup->lootButton, "lootButton", &W::HandleLoot},
        {&popup->useButton, "useButton", &W::HandleUseItem},
        {&popup->dropButton, "dropButton", &W::HandleDropItem},
        {&popup->removeFromBattleBarButton, "removeFromBattleBarButton", &W::HandleRemoveFromBattleBar},
        {&popup->addToBattleBarButton, "addToBattleBarButton", &W::HandleAddToBattleBar},
        {&popup->previewCraftingRecipeButton, "previewCraftingRecipeButton", &W::HandlePreviewCraftingRecipe},
        {&popup->quickSellButton, "quickSellButton", &W::HandleQuickSell},
        {&popup->battleBarButton, "battleBarButton", &W::HandleOpenBattleBar},
        {&popup->selectItemButton, "selectItemButton", &W::HandleSelectItem},
        {&popup->addToDepotButton, "addToDepotButton", &W::HandleAddToDepot},
        {&popup->getFromDepotButton, "getFromDepotButton", &W::HandleGetFromDepot},
    };
    engine::Ref<InventoryItemPopupWidget> self(popup);
    for (const ButtonEntry& entry : buttons) {
        auto* button = GameObject::Create(entry.name, root, false);
        auto action = entry.action;
        // The listener copies the member pointer and a reference to the popup, so it depends
        // neither on this local table nor on the popup still being there.
        button->AddComponent<engine::Button>()->onClick.AddListener([self, action] {
            if (auto* p = self.get()) (p->*action)();
        });
        *entry.field = button;
    }
    return popup;
}

}  // namespace game
