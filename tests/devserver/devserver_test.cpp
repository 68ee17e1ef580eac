// The stand-in server seen through plain HTTP, as the client's REST layer sees it.
#include "tests/support/devserver_fixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;
using testsupport::DevServer;

// One HTTP answer flattened so tests can compare plain fields. A status of 0 means no response
// arrived, so a status check against a real code fails with a readable message.
struct Reply {
    int status = 0;
    std::string text;
    json body;  // null when the text is not JSON
};

// A failed transfer leaves the result empty, and reading through it would be invalid. It returns
// the default Reply instead: status 0, empty text, null body.
Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.text = result->body;
    // With exceptions off, bad or empty text parses to a discarded value, which the next line
    // turns into null. Tests that expect non-JSON answers therefore never have to catch a parse
    // error.
    reply.body = json::parse(result->body, nullptr, /*allow_exceptions=*/false);
    if (reply.body.is_discarded()) reply.body = nullptr;
    return reply;
}

// The port is read once, when the client is built. The tests that restart the server build a new
// client afterwards.
class Http {
public:
    explicit Http(const DevServer& server) : client_("127.0.0.1", server.Port()) {}

    Reply Get(const std::string& path) { return ToReply(client_.Get(path.c_str())); }
    // This overload sends the bytes exactly as given, which is what lets a test post broken JSON.
    // The json overload can only send well-formed text, because it serialises a value first.
    Reply Post(const std::string& path, const std::string& body) {
        return ToReply(client_.Post(path.c_str(), body, "application/json"));
    }
    Reply Post(const std::string& path, const json& body) { return Post(path, body.dump()); }
    Reply Delete(const std::string& path) { return ToReply(client_.Delete(path.c_str())); }
    Reply Head(const std::string& path) { return ToReply(client_.Head(path.c_str())); }

private:
    httplib::Client client_;
};

// Binary mode keeps the bytes untranslated, so the result can be compared exactly with an HTTP
// body. A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A seed written for one test, in a folder removed with it.
class SeedFile {
public:
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string and not a
    // literal. Each instance gets its own folder, so tests running at the same time do not share a
    // seed.
    explicit SeedFile(const json& seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / "seed-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        path_ = dir_ + "/seed.json";
        // The stream is a temporary that closes at the end of this statement, so the seed is fully
        // on disk before a server can be started on it.
        std::ofstream(path_) << seed.dump();
    }
    // Tests declare the SeedFile before the DevServer. Locals are destroyed in reverse order, so
    // the folder outlives the server object, including across restarts that read the seed again.
    ~SeedFile() { std::filesystem::remove_all(dir_); }
    // A copy would delete the same folder twice, and the first deletion would pull the seed from
    // under the other owner.
    SeedFile(const SeedFile&) = delete;
    SeedFile& operator=(const SeedFile&) = delete;

    DevServer::Options Options() const {
        DevServer::Options options;
        options.seedFile = path_;
        return options;
    }

private:
    std::string dir_;
    std::string path_;
};

// Checks the shape of a refusal: success false, a non-empty message string and a data key, whose
// value may be anything, null included.
void ExpectFailureEnvelope(const Reply& reply, int status, const std::string& context) {
    EXPECT_EQ(reply.status, status) << context;
    // value() throws on anything but an object, so the helper stops here when the body is not one.
    // ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(reply.body.is_object()) << context << ": " << reply.text;
    // The default is the wrong answer on purpose: a reply with no success key reads as true and
    // fails. ExpectSuccess uses false for the same reason.
    EXPECT_EQ(reply.body.value("success", true), false) << context;
    EXPECT_TRUE(reply.body["message"].is_string()) << context;
    EXPECT_FALSE(reply.body["message"].get<std::string>().empty()) << context;
    EXPECT_TRUE(reply.body.contains("data")) << context;
}

void ExpectSuccess(const Reply& reply, const std::string& context) {
    ASSERT_EQ(reply.status, 200) << context << ": " << reply.text;
    ASSERT_TRUE(reply.body.is_object()) << context << ": " << reply.text;
    EXPECT_EQ(reply.body.value("success", false), true) << context;
}

TEST(DevServerSystem, HealthAndVersionsComeFromTheSeed) {
    SeedFile seed(json{{"system",
                    {{"apiVersion", 8},
                     {"nextApiVersion", 9},
                     {"isMaintenance", true},
                     {"databaseVersions", {{"items", 3}, {"monsters", 5}, {"spells", 2}}}}}});
    DevServer server(seed.Options());
    Http http(server);

    const Reply health = http.Get("/system/healthcheck");
    ExpectSuccess(health, "healthcheck");
    EXPECT_EQ(health.body["data"]["status"], "ok");
    EXPECT_EQ(health.body["data"]["isMaintenance"], true);
    // Only the type is checked, since the value changes with each run.
    EXPECT_TRUE(health.body["data"]["timestamp"].is_string());

    const Reply version = http.Get("/system/version");
    ExpectSuccess(version, "version");
    // Comparing the whole object also fails on extra keys, while key order does not matter. The
    // round brackets keep the commas inside one macro argument; bare braces would not.
    EXPECT_EQ(version.body["data"], json({{"apiVersion", 8}, {"nextApiVersion", 9}, {"isMaintenance", true}}));

    const Reply versions = http.Get("/database/versions");
    ExpectSuccess(versions, "database versions");
    EXPECT_EQ(versions.body["data"], json({{"items", 3}, {"monsters", 5}, {"spells", 2}}));
}

TEST(DevServerSystem, RootAnswersGetAndHead) {
    DevServer server;
    Http http(server);
    ExpectSuccess(http.Get("/"), "GET /");
    // A HEAD answer has no body, so it parses to null and ExpectSuccess would fail on it. Only the
    // status can be checked.
    EXPECT_EQ(http.Head("/").status, 200);
}

TEST(DevServerSystem, UnknownPathsGetANotFoundEnvelope) {
    DevServer server;
    Http http(server);
    ExpectFailureEnvelope(http.Get("/no/such/path"), 404, "GET unknown");
    ExpectFailureEnvelope(http.Post("/system/nothing", json::object()), 404, "POST unknown");
    // The path exists for GET, yet another method on it is expected to give 404, not 405.
    ExpectFailureEnvelope(http.Delete("/system/version"), 404, "DELETE on a GET path");
    ExpectFailureEnvelope(http.Get("/static/missing.json"), 404, "missing static file");
}

TEST(DevServerSystem, MalformedBodiesAreRefusedAndTheServerKeepsServing) {
    DevServer server;
    Http http(server);
    for (const char* body : {"{bad", "[1,", "\"unterminated", "{\"error\": }", "nul"}) {
        // The std::string conversion is needed: a bare const char* converts equally well to a
        // string or to json, so the call would be ambiguous.
        ExpectFailureEnvelope(http.Post("/system/error", std::string(body)), 400, body);
    }
    // Well-formed JSON of the wrong shape is refused by validation, not by the parser.
    for (const char* body : {"[]", "{\"error\": 5}", "{\"stackTrace\": \"s\"}"}) {
        // These parse, but one is not an object, one has a number for error and one lacks error.
        // They get the same 400 as the broken texts.
        ExpectFailureEnvelope(http.Post("/system/error", std::string(body)), 400, body);
    }
    ExpectSuccess(http.Get("/system/healthcheck"), "healthcheck after bad bodies");
}

TEST(DevServerSystem, StaticFilesAreServedAsTheyAreOnDisk) {
    DevServer server;
    Http http(server);
    for (const char* name : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"}) {
        const Reply reply = http.Get(std::string("/static/") + name);
        EXPECT_EQ(reply.status, 200) << name;
        // The raw text is compared, not the parsed JSON, so even a change in spacing or key order
        // fails.
        EXPECT_EQ(reply.text, ReadFile(DevServer::DevServerDir() + "/static/" + name)) << name;
    }
}

TEST(DevServerSystem, StaticRefusesEverythingButPlainFileNames) {
    DevServer server;
    Http http(server);
    const std::string mainJs = ReadFile(DevServer::DevServerDir() + "/main.js");
    const std::string seed = ReadFile(DevServer::DevServerDir() + "/seed.json");
    // The same escape is spelt in several ways, because decoding may happen after a naive check.
    // For example, %2e%2e%2fseed.json decodes to ../seed.json, and %5C is a backslash.
    for (const char* path : {"/static/../main.js", "/static/..%2Fmain.js", "/static/%2e%2e%2fseed.json",
                             "/static/..%5Cseed.json", "/static/%2e%2e", "/static/.hidden",
                             "/static/..", "/static/%2Fetc%2Fpasswd"}) {
        const Reply reply = http.Get(path);
        // Any 4xx is accepted, since the spellings may be turned down at different stages. A
        // status of 0, meaning no answer, fails the lower bound.
        EXPECT_GE(reply.status, 400) << path;
        EXPECT_LT(reply.status, 500) << path;
        EXPECT_EQ(reply.body.value("success", true), false) << path;
        EXPECT_EQ(reply.text.find("listening on"), std::string::npos) << path;
        EXPECT_NE(reply.text, mainJs) << path;
        EXPECT_NE(reply.text, seed) << path;
    }
}

TEST(DevServerSystem, ErrorReportsAreKept) {
    DevServer server;
    Http http(server);
    ExpectSuccess(http.Post("/system/error", json({{"error", "boom"}, {"stackTrace", "at A"}, {"characterId", ""}})),
                  "report");
    const Reply kept = http.Get("/test/errors");
    ExpectSuccess(kept, "errors");
    // ASSERT is used because the lines below index element 0, which must exist.
    ASSERT_EQ(kept.body["data"].size(), 1u);
    EXPECT_EQ(kept.body["data"][0]["error"], "boom");
    EXPECT_EQ(kept.body["data"][0]["stackTrace"], "at A");
    // An empty characterId is accepted and kept as an empty string, not dropped or turned into
    // null.
    EXPECT_EQ(kept.body["data"][0]["characterId"], "");
}

// Builds both the posted stacks and the expected ones, so an equality check covers all eight
// fields.
json Stack(int itemId, int qty) {
    return {{"itemId", itemId}, {"qty", qty},     {"charges", 0}, {"isUsedByCharges", false}, {"socketId", 0},
            {"socketCharges", 0}, {"rarity", 0}, {"rarityEffect", ""}};
}

json NewCharacter(const std::string& accountId, const std::string& name) {
    return {{"characterName", name}, {"accountId", accountId}, {"prof", "Archer"},   {"hairIndex", 1},
            {"hairColorIndex", 2},   {"currentHp", 150},       {"currentMana", 65}};
}

// All nine slots are first set to null and then two are filled, because an empty slot must still
// be sent: leaving out helmetEqItem is refused with 400. The slot name gains a suffix, so "helmet"
// becomes "helmetEqItem".
json Inventory(const std::string& characterId) {
    json inventory = {{"characterId", characterId}};
    for (const char* slot : {"helmet", "armor", "legs", "boots", "ring", "amulet", "weapon", "shield", "ammo"}) {
        inventory[std::string(slot) + "EqItem"] = nullptr;
    }
    inventory["weaponEqItem"] = Stack(2389, 8);
    inventory["armorEqItem"] = Stack(2650, 1);
    inventory["items"] = json::array({Stack(2666, 2)});
    return inventory;
}

// Characters can be created only for an existing account; an unknown accountId gives 404. Tests
// that call NewCharacter("acc1", ...) therefore start from this seed.
const json kAccountSeed = {{"accounts", json::array({{{"id", "acc1"}, {"login", "archer"}, {"password", "secret1"}}})}};

TEST(DevServerCharacters, CreateUpdateAndGetRoundTrip) {
    SeedFile seed(kAccountSeed);
    DevServer server(seed.Options());
    Http http(server);

    const Reply created = http.Post("/character/create", NewCharacter("acc1", "Robin"));
    ExpectSuccess(created, "create");
    // The server chooses the id, and every later call in the test depends on it.
    const std::string id = created.body["data"]["id"];
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(created.body["data"]["characterName"], "Robin");

    ExpectSuccess(http.Post("/character/inventory-update", Inventory(id)), "inventory");
    ExpectSuccess(http.Post("/character/base-update", json{{"characterId", id},
                                                          {"hairIndex", 3},
                                                          {"hairColorIndex", 4},
                                                          {"exp", 1500},
                                                          {"currentHp", 90},
                                                          {"currentMana", 20},
                                                          {"feedTime", 5},
                                                          {"expBoostTime", 6},
                                                          {"expeditionBoostTime", 7},
                                                          {"soulPoints", 50},
                                                          {"tokens", 9},
                                                          {"lastLocation", 2}}),
                  "base");
    ExpectSuccess(http.Post("/character/tutorial-step", json{{"characterId", id}, {"tutorialStep", "PassedSwipeWorld"}}),
                  "tutorial");

    // Read after all three updates, so it shows that they add up: the base and tutorial updates
    // must not wipe the inventory stored before them.
    const Reply loaded = http.Get("/character/get-character/" + id);
    ExpectSuccess(loaded, "get");
    const json& data = loaded.body["data"];
    EXPECT_EQ(data["id"], id);
    EXPECT_EQ(data["prof"], "Archer");
    EXPECT_EQ(data["exp"], 1500);
    EXPECT_EQ(data["tokens"], 9);
    EXPECT_EQ(data["lastLocation"], 2);
    EXPECT_EQ(data["tutorialStep"], "PassedSwipeWorld");
    // Posted with "<slot>EqItem" keys, read back under the bare slot names.
    EXPECT_EQ(data["playerInventory"]["weapon"], Stack(2389, 8));
    EXPECT_EQ(data["playerInventory"]["armor"], Stack(2650, 1));
    EXPECT_TRUE(data["playerInventory"]["helmet"].is_null());
    // The posted key must not come back beside the bare name.
    EXPECT_FALSE(data["playerInventory"].contains("weaponEqItem"));
    EXPECT_EQ(data["playerInventory"]["items"], json::array({Stack(2666, 2)}));

    const Reply list = http.Post("/character/characters-list", json{{"accountId", "acc1"}});
    ExpectSuccess(list, "list");
    ASSERT_EQ(list.body["data"].size(), 1u);
    // The list has to reflect the update too: 1500 was set after creation.
    EXPECT_EQ(list.body["data"][0]["exp"], 1500);
}

TEST(DevServerCharacters, BadRequestsAreRefused) {
    SeedFile seed(kAccountSeed);
    DevServer server(seed.Options());
    Http http(server);
    const std::string id = http.Post("/character/create", NewCharacter("acc1", "Robin")).body["data"]["id"];

    // Each bad payload starts from a valid one and breaks a single thing, here a quantity sent as
    // the string "2". The refusal can then have only that cause.
    json wrongType = Inventory(id);
    wrongType["items"][0]["qty"] = "2";
    json missingSlot = Inventory(id);
    missingSlot.erase("helmetEqItem");
    // An unknown id gives 404, while a missing or mistyped field gives 400. The two acc1 creations
    // differ only in name: "Robin" is accepted above, "Rob" is refused.
    const struct {
        const char* path;
        json body;
        int status;
    } cases[] = {
        {"/character/create", NewCharacter("nobody", "Robin"), 404},
        {"/character/create", NewCharacter("acc1", "Rob"), 400},
        {"/character/inventory-update", wrongType, 400},
        {"/character/inventory-update", missingSlot, 400},
        {"/character/tutorial-step", json{{"characterId", id}, {"tutorialStep", 2}}, 400},
        {"/character/last-location-update", json{{"characterId", "nobody"}, {"lastLocation", 1}}, 404},
        {"/character/last-location-update", json{{"lastLocation", 1}}, 400},
    };
    for (const auto& c : cases) ExpectFailureEnvelope(http.Post(c.path, c.body), c.status, c.path + c.body.dump());
    ExpectFailureEnvelope(http.Get("/character/get-character/nobody"), 404, "get unknown");
    // The refused inventories left the stored one as it was.
    EXPECT_EQ(http.Get("/character/get-character/" + id).body["data"]["playerInventory"]["items"], json::array());
}

TEST(DevServerAccounts, CreateLoginAndWrongPassword) {
    DevServer server;
    Http http(server);
    const json credentials = {{"login", "ranger"}, {"password", "s3cret-pw"}};
    json create = credentials;
    create["email"] = "";

    const Reply created = http.Post("/account/create", create);
    ExpectSuccess(created, "create");
    const std::string id = created.body["data"]["id"];
    // Creation leaves the password out of its reply, unlike login below.
    EXPECT_FALSE(created.body["data"].contains("password"));
    ExpectFailureEnvelope(http.Post("/account/create", create), 409, "same login again");

    const Reply login = http.Post("/account/login", credentials);
    ExpectSuccess(login, "login");
    // The reply carries back the password the caller sent.
    EXPECT_EQ(login.body["data"], json({{"id", id}, {"login", "ranger"}, {"password", "s3cret-pw"}}));

    // The wrong password has the same length and differs only in its last character, so a check of
    // a prefix or of the length would let it through.
    ExpectFailureEnvelope(http.Post("/account/login", json{{"login", "ranger"}, {"password", "s3cret-pX"}}), 401,
                          "wrong password");
    // An unknown login gets the same 401 as a wrong password, so the status does not reveal which
    // logins exist.
    ExpectFailureEnvelope(http.Post("/account/login", json{{"login", "nobody"}, {"password", "s3cret-pw"}}), 401,
                          "unknown login");
    ExpectFailureEnvelope(http.Post("/account/login", json{{"login", "ranger"}}), 400, "no password");

    const Reply ban = http.Post("/account/has-ban", json{{"accountId", id}});
    ExpectSuccess(ban, "has-ban");
    EXPECT_EQ(ban.body["data"]["hasBan"], false);

    // Saved state holds a hash, never the password, and the hash still logs in after a restart.
    server.Stop();
    const std::string saved = ReadFile(server.StateFile());
    // Finding the login proves that the state was really written. Without this, a missing file
    // would read as empty and the password check below would pass for nothing.
    EXPECT_NE(saved.find("ranger"), std::string::npos);
    EXPECT_EQ(saved.find("s3cret-pw"), std::string::npos);
    server.Restart();
    Http again(server);
    ExpectSuccess(again.Post("/account/login", credentials), "login after restart");
}

TEST(DevServerAccounts, BanFlagComesFromTheSeed) {
    SeedFile seed(json{{"accounts", json::array({{{"id", "banned"}, {"login", "cheater"}, {"password", "pw123456"},
                                                  {"hasBan", true}}})}});
    DevServer server(seed.Options());
    Http http(server);
    EXPECT_EQ(http.Post("/account/has-ban", json{{"accountId", "banned"}}).body["data"]["hasBan"], true);
    // The ban is only reported: a banned account still logs in with success.
    ExpectSuccess(http.Post("/account/login", json{{"login", "cheater"}, {"password", "pw123456"}}), "seeded login");
}

TEST(DevServerLifecycle, StateSurvivesStopAndRestartOnTheSamePort) {
    SeedFile seed(kAccountSeed);
    DevServer server(seed.Options());
    // Taken before the restart, so that the port afterwards can be compared with it.
    const auto port = server.Port();
    std::string id;
    {
        Http http(server);
        ExpectSuccess(http.Post("/test/system", json({{"apiVersion", 42}})), "set version");
        id = http.Post("/character/create", NewCharacter("acc1", "Robin")).body["data"]["id"];
        ExpectSuccess(http.Post("/character/inventory-update", Inventory(id)), "inventory");
    }
    // Called on a running server with no Stop first, so Restart itself has to let the state be
    // saved. Contrast the Kill test below.
    server.Restart();
    EXPECT_EQ(server.Port(), port);
    Http http(server);
    const Reply version = http.Get("/system/version");
    ExpectSuccess(version, "version after restart");
    // The seed has no system section, so 42 has to come from the saved state.
    EXPECT_EQ(version.body["data"]["apiVersion"], 42);
    const Reply loaded = http.Get("/character/get-character/" + id);
    ExpectSuccess(loaded, "character after restart");
    EXPECT_EQ(loaded.body["data"]["playerInventory"]["weapon"], Stack(2389, 8));
}

TEST(DevServerLifecycle, KilledServerLosesWhatItDidNotSave) {
    SeedFile seed(json{{"system", {{"apiVersion", 5}}}});
    DevServer server(seed.Options());
    {
        Http http(server);
        ExpectSuccess(http.Post("/test/system", json({{"apiVersion", 42}})), "set version");
    }
    // Kill gives the server no chance to save, unlike Stop. The change from 5 to 42 lives only in
    // memory, so a server that wrote its state on every request would fail this test.
    server.Kill();
    EXPECT_FALSE(server.Running());
    server.Restart();
    Http http(server);
    // Back to 5, the seed's value, which shows that the seed is applied again when no saved state
    // exists.
    EXPECT_EQ(http.Get("/system/version").body["data"]["apiVersion"], 5);
}

}  // namespace
