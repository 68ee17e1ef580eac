// The crafting screen: which templates it lists, in which order and pages, and its rows' texts.
#include "economy/crafting_panel.h"

#include "economy/crafting_widget.h"
#include "tests/economy/crafting_fixture.h"
#include "ui/build_panel.h"
#include "ui/object_pool.h"
#include "ui/pagination_widget.h"
#include "ui/tab_menu_element_widget.h"
#include "ui/tab_menu_widget.h"

#include <gtest/gtest.h>

namespace crafting_test {
namespace {

using Type = CraftingTemplateType;

// Opens the crafting screen on a template list made for filtering, sorting and paging, then reads
// back the rows that are active in the panel's pool. Each row carries its template, so tests find
// rows by item id instead of by position. Tapping a tab or turning a page needs a step before the
// rows are read again. The later tests press the row's button and move the clock to follow one job
// through its texts.
std::vector<std::shared_ptr<const CraftingTemplate>> PanelTemplates() {
    // The tools are listed at levels 7, 0 and 3 and the recipes from 20 down to 10, so a panel
    // that kept the list's own order would fail the order checks.
    std::vector<std::shared_ptr<const CraftingTemplate>> all = {
        Template(Type::Tool, kStone, 1, 30, 5, 1, 7),
        Template(Type::Tool, kArrow, 4, 15, 20, 1, 0),
        Template(Type::Tool, kHelmet, 1, 2.5f, 5, 1, 3),
        Template(Type::Battle, kSpear, 1, 60, 5, 1, 0, {CharacterProf::Archer}),
        Template(Type::Battle, kWand, 1, 60, 5, 1, 0, {CharacterProf::Druid, CharacterProf::Sorcerer}),
        Template(Type::Battle, kShield, 1, 60, 5, 1, 0),
    };
    // Eleven on the recipes tab.
    for (int i = 0; i < 11; ++i) all.push_back(Template(Type::Recipes, 9000 + i, 1, 60, 1, 1, 20 - i));
    return all;
}

class CraftingPanelTest : public CraftingTest {
protected:
    CraftingPanelTest() : CraftingTest(PanelTemplates()) {
        panel = BuildPanel<CraftingPanel>(nullptr, "craftingPanel");
        BuildCraftingPanelParts(panel);
        test.Step();
        panel->Open();
        test.Step();
    }

    // Tabs count from 0 and the index must name an existing one. The step lets the list settle
    // before it is read.
    void Tab(int index) {
        panel->tabMenuWidget->tabs[static_cast<size_t>(index)]->OnTap();
        test.Step();
    }
    // Pooled objects can be gone or switched off, so both are checked before a row counts as
    // shown. The pointers are borrowed from the pool; fetch them again after changing tab or page.
    std::vector<CraftingWidget*> Rows() const {
        std::vector<CraftingWidget*> rows;
        for (const auto& object : panel->objectPool->GetActiveObjects())
            if (auto* o = object.get(); o && o->activeSelf()) rows.push_back(o->GetComponent<CraftingWidget>());
        return rows;
    }
    std::vector<int> ShownItems() const {
        std::vector<int> ids;
        for (auto* row : Rows()) ids.push_back(row->currentTemplate->itemId);
        return ids;
    }
    // Gives null when the item isn't on the current page.
    CraftingWidget* RowOf(int itemId) const {
        for (auto* row : Rows())
            if (row->currentTemplate->itemId == itemId) return row;
        return nullptr;
    }

    CraftingPanel* panel = nullptr;
};

TEST_F(CraftingPanelTest, TabsChooseTheType) {
    const std::pair<int, Type> tabs[] = {{0, Type::Tool}, {1, Type::Battle}, {2, Type::Other}, {3, Type::Recipes}};
    for (const auto& [index, type] : tabs) {
        Tab(index);
        EXPECT_EQ(panel->GetCurrentType(), type) << index;
    }
    // The loop ends on the recipes tab, so getting the tool type back shows that opening resets
    // the tab.
    panel->Open();
    EXPECT_EQ(panel->GetCurrentType(), Type::Tool) << "opening starts at the first tab";
}

TEST_F(CraftingPanelTest, ClassListsLimitTheirTemplatesAndAnEmptyListMeansEveryClass) {
    const std::pair<CharacterProf, std::vector<int>> cases[] = {
        {CharacterProf::Knight, {kShield}},
        {CharacterProf::Archer, {kSpear, kShield}},
        {CharacterProf::Sorcerer, {kWand, kShield}},
        {CharacterProf::Druid, {kWand, kShield}},
    };
    for (const auto& [prof, expected] : cases) {
        character->prof = prof;
        // The tab is tapped after the class changes, so that the list is built for the new class.
        Tab(1);
        auto shown = ShownItems();
        // All battle templates start at level 0, so level doesn't settle their order and only the
        // set of items is compared.
        std::sort(shown.begin(), shown.end());
        auto want = expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want) << static_cast<int>(prof);
    }
}

TEST_F(CraftingPanelTest, OneTabAscendsByLevel) {
    // No tap is needed: the constructor opened the panel on the tools tab.
    EXPECT_EQ(ShownItems(), (std::vector<int>{kArrow, kHelmet, kStone}));
}

TEST_F(CraftingPanelTest, ElevenTemplatesMakePagesOfTenAndOne) {
    Tab(3);
    EXPECT_EQ(Rows().size(), 10u);
    EXPECT_EQ(panel->pagination->TotalPages(), 2);
    // Recipe levels run from 10 to 20. Ascending, page one holds 10 to 19 and the level 20 recipe
    // is left alone on page two.
    EXPECT_EQ(Rows().front()->currentTemplate->fromLevel, 10);
    panel->paginationWidget->OnNextPage();
    test.Step();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->currentTemplate->fromLevel, 20);
}

TEST_F(CraftingPanelTest, RowTextsWithoutAndWithAJob) {
    auto* arrows = RowOf(kArrow);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->craftingInfoText->text(), "4x / 15s");
    EXPECT_EQ(arrows->quantityText->text(), "20x");
    EXPECT_EQ(arrows->soulPointsCost->text(), "1");
    // An item without a level requirement hides the whole level part; the helmet, from level 3,
    // shows it.
    EXPECT_FALSE(arrows->reqLvlWrapper->activeSelf());
    EXPECT_EQ(RowOf(kHelmet)->craftingInfoText->text(), "1x / 2.5s");
    EXPECT_TRUE(RowOf(kHelmet)->reqLvlWrapper->activeSelf());
    EXPECT_EQ(RowOf(kHelmet)->reqLvlText->text(), "3");

    // The same button starts a job when there is none and collects when a craft is waiting.
    arrows->OnStartCraftingButtonPressed();
    EXPECT_EQ(arrows->craftingInfoText->text(), "Crafted: 0/20");
    // One second past the 15 s craft.
    Foreground(16);
    EXPECT_EQ(arrows->craftingInfoText->text(), "Crafted: 1/20");
    arrows->OnStartCraftingButtonPressed();
    // One of 20 crafts is claimed, so 19 remain, and the bag gets that craft's 4 arrows.
    EXPECT_EQ(arrows->craftingInfoText->text(), "Crafted: 0/19");
    EXPECT_FALSE(arrows->claimButton->activeSelf());
    EXPECT_EQ(bag().GetItemQty(*Stack(kArrow)), 4);
}

TEST_F(CraftingPanelTest, BarRunsOneSecondAheadOfTheStoredTime) {
    auto* arrows = RowOf(kArrow);
    arrows->OnStartCraftingButtonPressed();
    Foreground(4);
    // 4 s are stored and the bar shows 5, so it is already full at 14 stored seconds.
    EXPECT_EQ(arrows->craftingProgressSlider->current(), 5);
    EXPECT_EQ(arrows->craftingProgressSlider->max(), 15);
}

TEST_F(CraftingPanelTest, RowShownAgainRereadsItsJob) {
    auto* arrows = RowOf(kArrow);
    // The job is started through the manager, not the row's button. No step follows, so the text
    // has to be right as soon as the row is shown again, without waiting for a frame.
    manager->StartCrafting(kArrow);
    arrows->gameObject()->SetActive(false);
    arrows->gameObject()->SetActive(true);
    EXPECT_EQ(arrows->craftingInfoText->text(), "Crafted: 0/20");
}

}  // namespace
}  // namespace crafting_test
