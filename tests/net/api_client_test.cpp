/*
 * Drives the REST client against a loopback HTTP server and checks what the caller gets back, what
 * goes over the wire and what is logged. A test points the current settings at a server, starts a
 * request as a task and runs the test engine until the task finishes. Several tests are tables
 * whose rows give a reply together with the expected result and log lines. They clear the captured
 * log before each request, because its entries would otherwise add up from row to row.
 */
#include "net/api_client.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/api_test_support.h"
#include "tests/support/loopback_server.h"

namespace nettest {

// Serves as the data of a reply and as a small request body. Both members have defaults, so a
// reply that leaves out name can still be read, and a null list element comes out with id 0.
struct Payload {
    int id = 0;
    std::string name;
};
// The JSON code finds the members through this description, so the names listed here are also the
// keys in the text.
BOOST_DESCRIBE_STRUCT(Payload, (), (id, name))

enum class Kind { None, Knight, Archer };
BOOST_DESCRIBE_ENUM(Kind, None, Knight, Archer)

struct SaveBody {
    std::string characterId;
    // Unset when the request is made, to show that an empty optional is sent as null rather than
    // dropped.
    std::optional<std::string> guildId;
    Kind prof = Kind::None;
    // A bare enum is written as its number, so Archer is 2, while this wrapper writes the
    // enumerator's name. Having both in one body checks the two forms side by side.
    engine::json::Named<Kind> named;
    int count = 0;
    std::vector<Payload> items;
};
BOOST_DESCRIBE_STRUCT(SaveBody, (), (characterId, guildId, prof, named, count, items))

}  // namespace nettest

namespace {

using game::ApiClient;
using nettest::LogCapture;
using nettest::Payload;
using nettest::RunTask;
using testsupport::LoopbackServer;

struct Reply {
    int status;
    std::string body;
    std::string contentType = "application/json";
};

// A server answering each path with a fixed reply, for GET, POST and DELETE alike.
class CannedServer {
public:
    // The map is filled before the constructor body starts the server, so no request can meet a
    // half-built table. The handler keeps a pointer to this object, which therefore has to stay
    // where it was built.
    explicit CannedServer(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                // A path that is not in the map is answered with 599 and no body, so a mistyped
                // endpoint shows up as a failed request.
                res.status = 599;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.contentType);
        };
        // The pattern matches every path, which leaves the choice of reply to the exact lookup in
        // the handler.
        server.Http().Get(".*", handler);
        server.Http().Post(".*", handler);
        server.Http().Delete(".*", handler);
        server.Start();
    }
    LoopbackServer server;

private:
    std::map<std::string, Reply> replies_;
};

// Members are destroyed in reverse order: the log capture unsubscribes first, then the engine
// goes, and the settings are restored last, when no request of the test can read them any more.
class ApiClientTest : public ::testing::Test {
protected:
    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
    LogCapture log;
};

// Expected error line: none, the status line ("Error GET <url>: <body>"), or a connection
// error line equal to the envelope's message.
enum class Line { None, Status, Connection };

// Success needs a 2xx status and an object that does not say otherwise: a missing success key
// counts as true, while a 400 that says true still fails. The message and data of an object are
// passed on even with an error status. A body that cannot be read as an envelope is reported as a
// connection error, just like a server that is down, and this holds for the 404 HTML page too.
TEST_F(ApiClientTest, EnvelopeOutcomes) {
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // none: the server is down
        bool success;
        std::optional<std::string> message;  // exact; none with `Line::Connection`: the line
        std::optional<int> dataId;
        Line line;
    } cases[] = {
        {"2xx object", Reply{200, R"({"success":true,"message":"ok","data":{"id":7,"name":"a"}})"},
         true, "ok", 7, Line::None},
        {"2xx object without success key", Reply{201, R"({"message":"m","data":{"id":1}})"}, true,
         "m", 1, Line::None},
        {"2xx saying success false", Reply{200, R"({"success":false,"message":"m","data":{"id":3}})"},
         false, "m", 3, Line::None},
        {"keys in another letter case", Reply{200, R"({"Success":false,"MESSAGE":"x","Data":{"ID":5}})"},
         false, "x", 5, Line::None},
        {"unknown keys ignored", Reply{200, R"({"success":true,"extra":[1],"data":{"id":2,"more":{}}})"},
         true, std::nullopt, 2, Line::None},
        {"non-2xx object saying success true", Reply{400, R"({"success":true,"message":"bad","data":{"id":4}})"},
         false, "bad", 4, Line::Status},
        {"non-2xx object keeps message and data", Reply{503, R"({"success":false,"message":"down","data":{"id":9}})"},
         false, "down", 9, Line::Status},
        {"2xx empty body", Reply{200, ""}, false, std::nullopt, std::nullopt, Line::Connection},
        {"2xx null body", Reply{200, "null"}, false, std::nullopt, std::nullopt, Line::Connection},
        {"non-2xx empty body", Reply{500, ""}, false, std::nullopt, std::nullopt, Line::Status},
        {"non-2xx null body", Reply{502, " null "}, false, std::nullopt, std::nullopt, Line::Status},
        {"HTML error page", Reply{404, "<html><body>Not Found</body></html>", "text/html"}, false,
         std::nullopt, std::nullopt, Line::Connection},
        {"malformed JSON", Reply{200, R"({"success":tru)"}, false, std::nullopt, std::nullopt,
         Line::Connection},
        {"not an object", Reply{200, "[1,2]"}, false, std::nullopt, std::nullopt, Line::Connection},
        {"wrong type of success", Reply{200, R"({"success":"yes"})"}, false, std::nullopt, std::nullopt,
         Line::Connection},
        {"wrong type inside data", Reply{200, R"({"success":true,"data":{"id":"x"}})"}, false,
         std::nullopt, std::nullopt, Line::Connection},
        {"server down", std::nullopt, false, std::nullopt, std::nullopt, Line::Connection},
    };

    std::map<std::string, Reply> replies;
    // The row number doubles as the path, so row 0 is served at /case/0. The row without a reply
    // gets no entry, because its request goes to the closed port instead.
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].reply) replies["/case/" + std::to_string(i)] = *cases[i].reply;
    CannedServer canned(replies);
    std::string downBase = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());

    for (const char* verb : {"GET", "POST"}) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(verb) + " " + c.name);
            // The address is set again for each row, since one of them needs the closed port and
            // the others the running server.
            game::GameSettings::Current().devApiBaseUrl = c.reply ? canned.server.BaseUrl() : downBase;
            std::string endpoint = "case/" + std::to_string(i);
            log.Clear();
            // The reply depends on the path alone and not on the verb or the posted payload, so
            // both verbs have to produce the same envelope.
            auto envelope = std::string(verb) == "GET"
                                ? RunTask(test, ApiClient().GetAsync<Payload>(endpoint))
                                : RunTask(test, ApiClient().PostAsync<Payload>(endpoint, Payload{1, "b"}));

            EXPECT_EQ(envelope.success, c.success);
            // With neither message nor data in the row, the client supplies a text of its own that
            // starts with the connection prefix, even where the log holds a status line, as for
            // the empty 500 body. The row with unknown keys has data 2 but no message, so it takes
            // the other branch, which expects the message to be absent.
            if (c.line == Line::Connection || (!c.message && !c.dataId)) {
                ASSERT_TRUE(envelope.message.has_value());
                EXPECT_EQ(envelope.message->rfind("Connection error: ", 0), 0u) << *envelope.message;
            } else {
                EXPECT_EQ(envelope.message, c.message);
            }
            EXPECT_EQ(envelope.data.has_value(), c.dataId.has_value());
            // A mismatch in presence has already been recorded above, and this guard keeps it from
            // becoming a read of an empty optional.
            if (envelope.data && c.dataId) {
                EXPECT_EQ(envelope.data->id, *c.dataId);
            }

            auto errors = log.Errors();
            std::string url = game::GameSettings::Current().devApiBaseUrl + "/" + endpoint;
            switch (c.line) {
                case Line::None:
                    // The streamed text is evaluated only when the check fails, so front is not
                    // called on an empty list.
                    EXPECT_TRUE(errors.empty()) << errors.front();
                    break;
                case Line::Status:
                    ASSERT_EQ(errors.size(), 1u);
                    // The body is quoted just as it was sent, including the spaces around null in
                    // the 502 row.
                    EXPECT_EQ(errors[0], "Error " + std::string(verb) + " " + url + ": " + c.reply->body);
                    break;
                case Line::Connection:
                    ASSERT_EQ(errors.size(), 1u);
                    // One text serves both purposes here: the logged line is the same as the
                    // message handed to the caller.
                    EXPECT_EQ(errors[0], envelope.message.value_or(""));
                    break;
            }
        }
    }
}

// A delete gives back the raw body text instead of an envelope, and no value on failure. A 204
// without a body must therefore give empty text, because presence alone tells success from
// failure.
TEST_F(ApiClientTest, DeleteOutcomes) {
    CannedServer canned({
        {"/character/delete/a", {200, "deleted"}},
        {"/character/delete/b", {204, ""}},
        {"/character/delete/c", {404, R"({"success":false})"}},
    });
    std::string downBase = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    struct Case {
        const char* name;
        bool up;
        const char* endpoint;
        std::optional<std::string> result;
        std::string line;  // expected error line; "Connection error: ..." checked by prefix
    } cases[] = {
        {"2xx with text", true, "character/delete/a", "deleted", ""},
        {"2xx empty is empty text, not null", true, "character/delete/b", "", ""},
        {"non-2xx", true, "character/delete/c", std::nullopt,
         "Error DELETE " + canned.server.Url("/character/delete/c") + R"(: {"success":false})"},
        {"server down", false, "character/delete/a", std::nullopt, "Connection error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameSettings::Current().devApiBaseUrl = c.up ? canned.server.BaseUrl() : downBase;
        log.Clear();
        auto result = RunTask(test, ApiClient().DeleteAsync(c.endpoint));
        EXPECT_EQ(result, c.result);
        auto errors = log.Errors();
        if (c.line.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // Matching the start suits both failing rows: the status row spells out its whole
            // line, while the end of a connection error varies with its cause.
            EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0];
            if (c.line == "Connection error: ") {
                // Something has to follow the prefix, so that the line gives a reason and not just
                // the bare label.
                EXPECT_GT(errors[0].size(), c.line.size());
            }
        }
    }
    auto got = canned.server.Received();
    ASSERT_FALSE(got.empty());
    // The server answers GET and POST in the same way, so the replies alone would not prove which
    // verb was sent.
    EXPECT_EQ(got[0].method, "DELETE");
}

TEST_F(ApiClientTest, PostBodyIsTheRecordAsItWasAtTheCall) {
    CannedServer canned({{"/character/save", {200, R"({"success":true})"}}});
    game::GameSettings::Current().devApiBaseUrl = canned.server.BaseUrl();

    nettest::SaveBody body;
    body.characterId = "c-1";
    body.prof = nettest::Kind::Archer;
    body.named = nettest::Kind::Knight;
    body.count = 3;
    body.items = {{1, "x"}, {2, "\xC5\xBC"}};
    // The temporary client is gone after this statement while the task lives on, so the request
    // has to carry what it needs, including its own picture of the body.
    auto task = ApiClient().PostAsync<engine::json::Json>("character/save", body);
    // Changes after the call do not reach the request already made.
    body.characterId = "changed";
    body.guildId = "g";
    std::optional<ApiClient::ApiResponse<engine::json::Json>> envelope;
    auto waiter = nettest::Collect(std::move(task), &envelope);
    ASSERT_TRUE(test.RunUntilReal([&] { return envelope.has_value(); }));
    EXPECT_TRUE(envelope->success);

    auto got = canned.server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/character/save");
    EXPECT_EQ(got[0].Header("Content-Type"), "application/json; charset=utf-8");
    // Comparing exact text also fixes the key order, which follows the description of the struct.
    // The null for guildId shows that the g assigned after the call did not get in.
    EXPECT_EQ(got[0].body,
              R"({"characterId":"c-1","guildId":null,"prof":2,"named":"Knight","count":3,)"
              R"("items":[{"id":1,"name":"x"},{"id":2,"name":"ż"}]})");
}

TEST_F(ApiClientTest, BaseUrlIsChosenAgainForEveryRequest) {
    CannedServer dev({{"/system/version", {200, R"({"success":true,"message":"dev"})"}}});
    CannedServer prod({{"/system/version", {200, R"({"success":true,"message":"prod"})"}}});
    auto& s = game::GameSettings::Current();
    // Both addresses are set up front and only the switch changes afterwards. Each server names
    // itself in its message, so the message tells which of them answered.
    s.devApiBaseUrl = dev.server.BaseUrl();
    s.prodApiBaseUrl = prod.server.BaseUrl();

    s.USE_PROD_API = false;
    EXPECT_EQ(ApiClient::GetBaseUrl(), dev.server.BaseUrl());
    EXPECT_EQ(RunTask(test, ApiClient().GetAsync<engine::json::Json>("system/version")).message, "dev");
    s.USE_PROD_API = true;
    EXPECT_EQ(ApiClient::GetBaseUrl(), prod.server.BaseUrl());
    EXPECT_EQ(RunTask(test, ApiClient().GetAsync<engine::json::Json>("system/version")).message, "prod");
    // One request on each side shows that neither address is tried in addition to the chosen one.
    EXPECT_EQ(dev.server.Received().size(), 1u);
    EXPECT_EQ(prod.server.Received().size(), 1u);
}

TEST_F(ApiClientTest, UnconfiguredProductionAddressFailsAtOnce) {
    auto& s = game::GameSettings::Current();
    EXPECT_EQ(s.prodApiBaseUrl, "");  // no built-in production address
    s.USE_PROD_API = true;
    auto get = RunTask(test, ApiClient().GetAsync<engine::json::Json>("system/version"));
    EXPECT_FALSE(get.success);
    ASSERT_TRUE(get.message);
    EXPECT_EQ(get.message->rfind("Connection error: ", 0), 0u);
    // A delete has no envelope to carry a message, so the same failure appears to the caller as an
    // absent result.
    EXPECT_EQ(RunTask(test, ApiClient().DeleteAsync("character/delete/x")), std::nullopt);
}

// Letters, digits and the marks - _ . ~ pass unchanged, while other bytes become a percent sign
// and two uppercase hex digits, so the two bytes of ż give %C5%BC. A segment that is just one or
// two dots is a special case: URL handling would take it as a step to the current or parent
// folder, so its dots are encoded, whereas those in a..b stay.
TEST(ApiClientPath, EncodePathSegment) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc-DEF_09.~", "abc-DEF_09.~"},
        {"", ""},
        {"a b", "a%20b"},
        {"a/b", "a%2Fb"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a..b", "a..b"},
        {"?#%&+=", "%3F%23%25%26%2B%3D"},
        {"\xC5\xBC\xC3\xB3", "%C5%BC%C3%B3"},
        {"back\\slash", "back%5Cslash"},
    };
    for (const auto& c : cases) EXPECT_EQ(ApiClient::EncodePathSegment(c.in), c.out) << c.in;
}

TEST_F(ApiClientTest, EncodedSegmentsReachTheServerAsOneSegment) {
    // With an empty map each request is answered 599. That does not matter here, because the test
    // looks only at the paths that arrived.
    CannedServer canned({});
    game::GameSettings::Current().devApiBaseUrl = canned.server.BaseUrl();
    struct Case {
        std::string name, segment;
    } cases[] = {
        {"Knights of ../ ?#", "Knights%20of%20..%2F%20%3F%23"},
        {"..", "%2E%2E"},
    };
    for (const auto& c : cases) {
        RunTask(test, ApiClient().GetAsync<engine::json::Json>(
                          "guild/guild-details/" + ApiClient::EncodePathSegment(c.name) + "/1"));
    }
    auto got = canned.server.Received();
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The request line as sent: the name stays one segment, nothing folded away.
        EXPECT_EQ(got[i].path, "/guild/guild-details/" + cases[i].segment + "/1");
        // Decoding has to give back the original name, which shows that the encoding loses
        // nothing. The false argument leaves plus signs alone instead of turning them into spaces.
        EXPECT_EQ(httplib::detail::decode_url(cases[i].segment, false), cases[i].name);
    }
}

TEST_F(ApiClientTest, FailureLinesOfUnreportedRequestsAreMarkedSo) {
    CannedServer canned({{"/system/error", {500, R"({"success":false})"}}});
    game::GameSettings::Current().devApiBaseUrl = canned.server.BaseUrl();
    // Both modes fail in the same way and log one error line each. The only expected difference is
    // the flag on that entry.
    for (auto reporting : {ApiClient::Reporting::Report, ApiClient::Reporting::DoNotReport}) {
        log.Clear();
        auto envelope = RunTask(test, ApiClient().PostAsync<engine::json::Json>(
                                          "system/error", Payload{}, reporting));
        EXPECT_FALSE(envelope.success);
        auto errors = log.Of(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].reportable, reporting == ApiClient::Reporting::Report);
    }
}

TEST_F(ApiClientTest, QuotedBodiesAreRedactedAndCut) {
    // The password comes before the padding of 3000 characters, so it lies in the early part of
    // the body, which the log line does quote, and has to appear there as three asterisks.
    std::string body = R"({"success":false,"message":"bad","data":{"login":"l","password":"hunter2"},"pad":")" +
                       std::string(3000, 'p') + "\"}";
    CannedServer canned({{"/account/login", {401, body}}});
    game::GameSettings::Current().devApiBaseUrl = canned.server.BaseUrl();
    auto envelope = RunTask(test, ApiClient().PostAsync<engine::json::Json>("account/login", Payload{}));
    EXPECT_FALSE(envelope.success);
    // Reading this message takes the complete JSON text, so the shortening must apply to the
    // logged quote and not to the body before it is parsed.
    EXPECT_EQ(envelope.message, "bad");
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("hunter2"), std::string::npos);
    EXPECT_NE(errors[0].find(R"("password":"***")"), std::string::npos);
    // The limit of 1224 characters is far below the 3000 of the padding alone, so it can hold only
    // if the body was cut.
    EXPECT_LT(errors[0].size(), 1024u + 200u);
}

}  // namespace

namespace {

// A list is read element by element: one that cannot be read is dropped with a warning, the rest
// keep their order and the envelope still succeeds. The number in a warning is the zero-based
// position in the reply, not in the result. In the first row 2147483648 is one more than a 32-bit
// int can hold, so element 1 goes and the ids 1 and 3 remain.
TEST_F(ApiClientTest, ListReplyLeavesOutOnlyTheElementsItCannotRead) {
    struct Case {
        const char* name;
        const char* body;
        bool success;
        // An empty vector is a different outcome from none: the reply did hold a list, but nothing
        // in it was readable.
        std::optional<std::vector<int>> ids;  // none: no data
        std::vector<std::string> leftOut;     // the warnings, each naming its element
    } cases[] = {
        {"one record out of range",
         R"({"success":true,"data":[{"id":1,"name":"a"},{"id":2147483648},{"id":3}]})", true,
         std::vector<int>{1, 3}, {"list element 1 left out: id: number 2147483648 is out of range"}},
        {"a null element is a default record, a string is no record",
         R"({"success":true,"data":[null,"x",{"ID":4}]})", true, std::vector<int>{0, 4},
         {"list element 1 left out: expected an object, found string \"x\""}},
        {"nothing readable", R"({"success":true,"data":[{"id":"a"},{"name":7}]})", true, std::vector<int>{},
         {"list element 0 left out: id: expected an integer, found string \"a\"",
          "list element 1 left out: name: expected a string, found number 7"}},
        {"no data", R"({"success":true,"message":"m"})", true, std::nullopt, {}},
        {"null data", R"({"success":false,"data":null})", false, std::nullopt, {}},
    };
    std::map<std::string, Reply> replies;
    for (size_t i = 0; i < std::size(cases); ++i) replies["/list/" + std::to_string(i)] = {200, cases[i].body};
    CannedServer canned(replies);
    game::GameSettings::Current().devApiBaseUrl = canned.server.BaseUrl();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::string endpoint = "list/" + std::to_string(i);
        auto envelope = RunTask(test, ApiClient().GetAsync<std::vector<Payload>>(endpoint));
        EXPECT_EQ(envelope.success, c.success);
        EXPECT_EQ(envelope.data.has_value(), c.ids.has_value());
        if (envelope.data && c.ids) {
            std::vector<int> ids;
            for (const auto& p : *envelope.data) ids.push_back(p.id);
            EXPECT_EQ(ids, *c.ids);
        }
        std::vector<std::string> warnings;
        for (const auto& e : log.Of(engine::LogType::Warning)) warnings.push_back(e.message);
        std::vector<std::string> expected;
        for (const auto& line : c.leftOut) expected.push_back("GET " + canned.server.BaseUrl() + "/" + endpoint + ": " + line);
        // Comparing the whole list also catches a surplus warning, for instance one for an element
        // that was kept.
        EXPECT_EQ(warnings, expected);
        // Dropped elements stay at warning level, even when the list ends up empty.
        EXPECT_TRUE(log.Errors().empty());
    }
}

// The leniency covers the elements, not the list itself. With an object in place of the array
// there is nothing to skip, so the call fails, and its message names the key and both kinds of
// value.
TEST_F(ApiClientTest, ListReplyWhoseDataIsNoListFailsWhole) {
    CannedServer canned({{"/list", {200, R"({"success":true,"data":{"id":1}})"}}});
    game::GameSettings::Current().devApiBaseUrl = canned.server.BaseUrl();
    auto envelope = RunTask(test, ApiClient().GetAsync<std::vector<Payload>>("list"));
    EXPECT_FALSE(envelope.success);
    EXPECT_FALSE(envelope.data);
    ASSERT_TRUE(envelope.message);
    EXPECT_NE(envelope.message->find("data: expected an array, found object"), std::string::npos) << *envelope.message;
}

}  // namespace
