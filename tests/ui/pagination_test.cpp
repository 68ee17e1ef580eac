/*
 * Checks Pagination together with its widget: the pager keeps a page index counted from 0, writes
 * "page/total" into the widget and moves when the widget's buttons are tapped. Items come either
 * from a local list, sliced by page size, or from a page callback that answers later. For the
 * second kind a fake server holds each request open until the test answers it, so the state
 * between tap and answer can be checked. A typical order is tap, Answer, then a step to let the
 * waiting coroutine finish.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "tests/support/shell_fixture.h"
#include "ui/pagination.h"
#include "ui/pagination_widget.h"

namespace {

using game::Pagination;
using game::PaginationWidget;
using shell_test::ShellTest;

// Gives 0 to n - 1, so an item's value is also its index in the list.
std::vector<int> Range(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

// A server that answers each page request when told to; pages hold the page number.
struct FakePageServer {
    std::vector<int> requested;
    std::vector<engine::Resolver<std::vector<int>>> pending;
    bool fail = false;

    // The callback keeps a pointer to this server, so a test declares the server before the pager
    // that uses it.
    Pagination<int>::PageCallback Callback() {
        return [this](int page) -> engine::Task<std::vector<int>> { return Fetch(this, page); };
    }
    // A static function with `self` as a parameter, because a coroutine copies its parameters into
    // its own frame. Captures of a lambda coroutine would stay in the lambda object, which may be
    // gone by the time the answer arrives.
    static engine::Task<std::vector<int>> Fetch(FakePageServer* self, int page) {
        self->requested.push_back(page);
        auto items = co_await engine::AwaitCallback<std::vector<int>>(
            [self](engine::Resolver<std::vector<int>> r) { self->pending.push_back(r); });
        // Looked at only after the answer has come in, so a test can set `fail` once earlier pages
        // have loaded.
        if (self->fail) throw std::runtime_error("page request failed");
        co_return items;
    }
    // `i` counts requests in the order they were made, not pages. at() throws if that request has
    // not been made yet.
    void Answer(size_t i, std::vector<int> items) { pending.at(i)(std::move(items)); }
};

engine::Task<int> Total(int n) { co_return n; }

class PagerTest : public ShellTest {
protected:
    PaginationWidget* widget = engine::Instantiate(game::PaginationWidgetPrefab)->GetComponent<PaginationWidget>();
    std::string Text() const { return widget->totalPagesText->text(); }
};

TEST_F(PagerTest, AnEmptyListShowsOneOfZeroAndDoesNotMove) {
    // A null list is accepted and behaves as an empty one.
    Pagination<int> pager(static_cast<std::vector<int>*>(nullptr), 10, widget);
    int displayed = 0;
    pager.OnPaginationPageDisplay = [&] { ++displayed; };
    EXPECT_EQ(Text(), "1/0");
    EXPECT_EQ(pager.TotalPages(), 0);
    // The buttons still take the tap at either end of the list; it is the pager that refuses to
    // move and does not report a display.
    ASSERT_TRUE(ui.Tap("OnNextPage"));
    ASSERT_TRUE(ui.Tap("OnPreviousPage"));
    EXPECT_EQ(pager.GetCurrentPage(), 0);
    EXPECT_EQ(displayed, 0);
    EXPECT_TRUE(pager.GetCurrentPageItems().empty());
}

TEST_F(PagerTest, TwentyFiveAtTenAPageMakeThreePagesTheLastOfFive) {
    Pagination<int> pager(Range(25), 10, widget);
    int displayed = 0;
    pager.OnPaginationPageDisplay = [&] { ++displayed; };
    // 25 / 10 rounds up to 3, and the last page holds items 20 to 24.
    EXPECT_EQ(pager.TotalPages(), 3);
    EXPECT_EQ(Text(), "1/3");
    EXPECT_EQ(pager.GetCurrentPageItems(), Range(10));
    ASSERT_TRUE(ui.Tap("OnNextPage"));
    ASSERT_TRUE(ui.Tap("OnNextPage"));
    EXPECT_EQ(Text(), "3/3");
    EXPECT_EQ(pager.GetCurrentPageItems(), (std::vector<int>{20, 21, 22, 23, 24}));
    ASSERT_TRUE(ui.Tap("OnNextPage"));  // past the end: nothing
    EXPECT_EQ(pager.GetCurrentPage(), 2);
    // The two real moves count. The tap past the end adds nothing, and neither does the first
    // page, which was set up before the callback was assigned.
    EXPECT_EQ(displayed, 2);
    ASSERT_TRUE(ui.Tap("OnPreviousPage"));
    EXPECT_EQ(Text(), "2/3");
    EXPECT_EQ(pager.GetCurrentPageItems().front(), 10);
}

TEST_F(PagerTest, APageSizeBelowTwoCountsAsOne) {
    for (int size : {0, -3, 1}) {
        Pagination<int> pager(Range(3), size, widget);
        EXPECT_EQ(pager.itemsPerPage, 1) << size;
        EXPECT_EQ(pager.TotalPages(), 3) << size;
        EXPECT_EQ(pager.GetCurrentPageItems(), std::vector<int>{0}) << size;
    }
}

TEST_F(PagerTest, ALocalPagerUsesTheOwnersListNotACopy) {
    std::vector<int> bag = Range(5);
    // The pager holds a pointer to the bag, so the two items added below count: 7 items at 2 a
    // page make 4 pages. The bag has to outlive the pager.
    Pagination<int> pager(&bag, 2, widget);
    bag.push_back(5);
    bag.push_back(6);
    EXPECT_EQ(pager.TotalPages(), 4);
}

TEST_F(PagerTest, AServerTotalOfZeroStillRequestsAndShowsPageOne) {
    FakePageServer server;
    Pagination<int> pager(static_cast<std::vector<int>*>(nullptr), 10, widget);
    int displayed = 0;
    pager.OnPaginationPageDisplay = [&] { ++displayed; };
    auto use = pager.UseAsyncPagination(server.Callback(), [] { return Total(0); });
    te.Step();
    // Even with a total of 0, page one is requested. Page numbers sent to the server start at 1,
    // although GetCurrentPage starts at 0.
    ASSERT_EQ(server.requested, std::vector<int>{1});
    server.Answer(0, {});
    te.Step();
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(Text(), "1/0");
}

TEST_F(PagerTest, ServerPagesAreRequestedByNumberFromOneAfterThePageMoves) {
    FakePageServer server;
    Pagination<int> pager(static_cast<std::vector<int>*>(nullptr), 20, widget);
    std::vector<std::vector<int>> shown;
    pager.OnPaginationPageDisplay = [&] { shown.push_back(pager.GetCurrentPageItems()); };
    auto use = pager.UseAsyncPagination(server.Callback(), [] { return Total(45); });
    te.Step();
    server.Answer(0, {101});
    te.Step();
    EXPECT_EQ(Text(), "1/3");

    ASSERT_TRUE(ui.Tap("OnNextPage"));
    EXPECT_EQ(pager.GetCurrentPage(), 1);  // moved before the answer
    // The index moves on the tap, but the text waits for the items, so the two differ until the
    // answer is in.
    EXPECT_EQ(Text(), "1/3");
    server.Answer(1, {201, 202});
    te.Step();
    EXPECT_EQ(Text(), "2/3");
    ASSERT_TRUE(ui.Tap("OnPreviousPage"));
    // Going back asks the server again instead of reusing the earlier page, so this is the third
    // request and its 102 replaces the 101 seen before.
    server.Answer(2, {102});
    te.Step();
    EXPECT_EQ(server.requested, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{101}, {201, 202}, {102}}));
    EXPECT_EQ(Text(), "1/3");
}

TEST_F(PagerTest, AFailedPageRequestKeepsTheMovedPageTheOldItemsAndTextAndIsLogged) {
    FakePageServer server;
    Pagination<int> pager(static_cast<std::vector<int>*>(nullptr), 10, widget);
    int displayed = 0;
    pager.OnPaginationPageDisplay = [&] { ++displayed; };
    auto use = pager.UseAsyncPagination(server.Callback(), [] { return Total(30); });
    te.Step();
    server.Answer(0, {1});
    te.Step();
    std::vector<std::string> exceptions;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Exception) exceptions.push_back(e.message);
    });
    server.fail = true;
    ASSERT_TRUE(ui.Tap("OnNextPage"));
    // The answer itself arrives, but the fetch throws after it, so the {2} never reaches the
    // pager.
    server.Answer(1, {2});
    te.Step();
    engine::Log::Unsubscribe(id);
    // After a failure the index stays at 1 while the items and text still belong to page one. The
    // index is not rolled back.
    EXPECT_EQ(pager.GetCurrentPage(), 1);
    EXPECT_EQ(pager.GetCurrentPageItems(), std::vector<int>{1});
    EXPECT_EQ(Text(), "1/3");
    EXPECT_EQ(displayed, 1);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("page request failed"), std::string::npos);
}

TEST_F(PagerTest, ANewPagerTakesOverTheButtonsAndAnAnswerForADroppedPagerChangesNothing) {
    FakePageServer server;
    auto old = std::make_unique<Pagination<int>>(static_cast<std::vector<int>*>(nullptr), 10, widget);
    int oldDisplayed = 0;
    old->OnPaginationPageDisplay = [&] { ++oldDisplayed; };
    auto use = old->UseAsyncPagination(server.Callback(), [] { return Total(30); });
    te.Step();
    // The request is still open at this point, so its coroutine will resume after the pager that
    // asked is gone.
    old.reset();  // the owner refilled its list while page 1 was on its way

    Pagination<int> fresh(Range(30), 10, widget);
    server.Answer(0, {1});
    te.Step();
    EXPECT_EQ(oldDisplayed, 0);
    EXPECT_EQ(Text(), "1/3");
    // Both pagers were tied to the same widget; the tap must move only the new one.
    ASSERT_TRUE(ui.Tap("OnNextPage"));
    EXPECT_EQ(fresh.GetCurrentPage(), 1);
    EXPECT_EQ(Text(), "2/3");
}

}  // namespace
