// The depot's refusal paths against the stand-in server, made to fail through its fail-next
// hook: a refused add keeps the item, a failed page shows an empty grid.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "economy/inventory_widget.h"
#include "engine/http/http_client.h"
#include "tests/economy/item_popup_fixture.h"
#include "tests/support/devserver_fixture.h"
#include "ui/pagination_widget.h"
#include "ui/ui_inventory_item.h"

namespace {

namespace fs = std::filesystem;
using namespace economy_test;
using nlohmann::json;

json EqItem(int itemId, int qty) {
    return {{"itemId", itemId}, {"qty", qty}, {"charges", 0}, {"isUsedByCharges", false}, {"socketId", 0},
            {"socketCharges", 0}, {"rarity", 0}, {"rarityEffect", ""}};
}

// A seed of character "c1" whose depot holds `stacks` stacks of arrows (1, 2, … pieces).
std::string WriteSeed(int stacks) {
    json depot = json::array();
    // The stacks differ in size, so an amount tells which stack a slot shows: the 21st holds 21
    // arrows.
    for (int i = 1; i <= stacks; ++i) depot.push_back(EqItem(kArrow, i));
    const json seed = {
        {"accounts", {{{"id", "a1"}, {"login", "depotuser"}, {"password", "depot1234"}}}},
        {"characters", {{{"accountLogin", "depotuser"},
                         {"record", {{"id", "c1"}, {"characterName", "Tester"}, {"prof", "Knight"}}},
                         {"depot", depot}}}},
    };
    // mkdtemp writes the real name over the six X characters, so it needs a buffer it may change.
    std::string folder = (fs::temp_directory_path() / "depot-devserver-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return {};
    const std::string file = folder + "/seed.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path reaches the server.
    std::ofstream(file) << seed.dump();
    return file;
}

// Runs the item popup fixture against a real HTTP server process state seeded from a file, where
// the other popup tests use canned replies.
class DepotDevServerTest : public ItemPopupTest {
protected:
    // A depot page shows 20 stacks, so 21 is the smallest depot with a second page.
    DepotDevServerTest()
        : seedFile(WriteSeed(21)), devserver(testsupport::DevServer::Options{seedFile, "", {}}) {
        GameSettings::Current().devApiBaseUrl = devserver.BaseUrl();
    }
    ~DepotDevServerTest() override {
        // The overload with an error code does not throw, as an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        fs::remove_all(fs::path(seedFile).parent_path(), ignored);
    }

    // Through the engine's own client: the test steps the engine that carries it.
    engine::HttpResponse Send(engine::HttpRequest request) {
        return Await(engine::HttpClient::Shared().SendAsync(std::move(request)));
    }
    // Arms one failure: the next request for this path gets status 500, and later ones are
    // answered normally. The path has no leading slash. It has to be called before the action that
    // should fail.
    void FailNext(const std::string& path) {
        const json body = {{"path", path}, {"status", 500}, {"message", "Depot is closed."}};
        EXPECT_EQ(Send(engine::HttpRequest::Post(devserver.BaseUrl() + "/test/fail-next", body.dump())).status, 200);
    }
    // Asks the server itself, past the game's widgets. A failed request gives a null value, whose
    // totalCount then equals no number, so the comparison fails instead of throwing.
    json DepotPage(int page) {
        auto reply = Send(engine::HttpRequest::Get(devserver.BaseUrl() + "/character/depot/c1/" + std::to_string(page)));
        return reply.IsSuccessStatus() ? json::parse(reply.body)["data"] : json();
    }
    // Counts slots that hold an item, since the grid keeps its slots when a page is empty.
    static int Filled(const InventoryWidget* grid) {
        int filled = 0;
        for (const auto& slot : grid->inventorySlots)
            if (slot->GetCurrentPlayerItem() != nullptr) ++filled;
        return filled;
    }

    // Declared before the server because members are built in this order and the server's options
    // take the path.
    std::string seedFile;
    testsupport::DevServer devserver;
};

// The item may leave the bag only once the server has accepted it. Until then it must be in the
// bag and not in the depot as well.
TEST_F(DepotDevServerTest, ARefusedAddKeepsTheItemInTheBagAndOutOfTheDepot) {
    auto sword = Stack(kSword);
    bag().inventory = {sword};
    FailNext("character/depot/add");
    popup->SetInfo(sword, UiInventoryButtonType::AddToDepot);
    popup->HandleAddToDepot();
    Settle();
    ASSERT_EQ(bag().inventory.size(), 1u);
    EXPECT_EQ(bag().inventory[0], sword);
    // The count covers the whole depot, not the 20 stacks of page one.
    EXPECT_EQ(DepotPage(1)["totalCount"], 21);
    EXPECT_TRUE(ToastTexts().empty()) << "a failure says nothing";

    // The hook fails once: the same add then goes through.
    popup->SetInfo(sword, UiInventoryButtonType::AddToDepot);
    popup->HandleAddToDepot();
    Settle();
    EXPECT_TRUE(bag().inventory.empty());
    EXPECT_EQ(DepotPage(1)["totalCount"], 22);
}

TEST_F(DepotDevServerTest, AFailedDepotPageShowsAnEmptyGrid) {
    auto* grid = InventoryWidgetPrefab(nullptr, "depotInventoryWidget", InventoryWidgetType::Depot)
                     ->GetComponent<InventoryWidget>();
    grid->SetInfo();
    Settle();
    // Shows that the grid was full, so the empty grid further down comes from the failed page.
    ASSERT_EQ(Filled(grid), 20);
    ASSERT_EQ(grid->pagination->TotalPages(), 2);

    // The page number is part of the path, so page one is still answered.
    FailNext("character/depot/c1/2");
    Await(grid->pagination->OnNextPage());
    Settle();
    EXPECT_EQ(Filled(grid), 0);
    EXPECT_TRUE(ToastTexts().empty());

    // The next answer of that page is the server's own again.
    Await(grid->pagination->OnPrevPage());
    // Leaving the page and coming back makes the widget request it anew.
    Await(grid->pagination->OnNextPage());
    Settle();
    ASSERT_EQ(Filled(grid), 1);
    // Page two begins with the last stack of the seed, the one of 21 arrows.
    EXPECT_EQ(grid->inventorySlots[0]->GetCurrentPlayerItem()->qty, 21);
}

}  // namespace
