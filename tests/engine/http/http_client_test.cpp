/*
 * Exercises HttpClient against a real server on the loopback interface. A request handed to Start
 * gets its reply through a callback that runs later, from Poll or from the pumped completion
 * phase, so the tests pump until a flag is set or await SendAsync inside a task. Most tests share
 * a fixture whose routes are registered before the test body starts the server. A 404 still counts
 * as a completed request; a refused connection, a time-out, an oversized reply or an unusable URL
 * arrives as a response with completed false and an error text.
 */
#include "engine/http/http_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/testing/test_engine.h"
#include "tests/support/loopback_server.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::LoopbackServer;
using testsupport::PumpUntil;

// Sends one request on `client` and pumps the completion phase until its callback ran.
std::optional<HttpResponse> Send(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Start(std::move(request), [&](HttpResponse r) { result = std::move(r); });
    // If pumping ends without a callback the result stays empty, which callers assert on
    // separately from a reply that came back with completed false.
    PumpUntil([&] { return result.has_value(); });
    return result;
}

// Registers the routes in SetUp and leaves starting the server to each test. The client is
// declared after the server and so is destroyed first, before the server it may still be talking
// to.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("hi there", "text/plain");
        });
        server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>nope</html>", "text/html");
        });
        server.Http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.body, "application/json");
        });
        server.Http().Delete("/thing/7", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
        });
        server.Http().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("root body", "text/plain");
        });
        server.Http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // Sends as many bytes as /big, 5 * 1000 = 5000, but in parts and without announcing a
        // length up front.
        server.Http().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string part(1000, 'y');
                for (int i = 0; i < 5; ++i) sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
        // The handler blocks until the gate opens. It reads hang through this when a request
        // arrives, so assigning hang after the registration is enough as long as the server starts
        // later.
        server.Http().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            hang->Wait();
            res.set_content("late", "text/plain");
        });
        hang = &server.NewGate();
    }

    LoopbackServer server;
    testsupport::Gate* hang = nullptr;
    HttpClient client;
};

TEST_F(HttpClientTest, GetGivesStatusAndBodyOfAnyStatus) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    } cases[] = {
        {"/hello", 200, "hi there"},
        {"/missing", 404, "<html>nope</html>"},
    };
    server.Start();
    for (const auto& c : cases) {
        auto r = Send(client, HttpRequest::Get(server.Url(c.path)));
        ASSERT_TRUE(r) << c.path;
        EXPECT_TRUE(r->completed) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
        EXPECT_EQ(r->body, c.body) << c.path;
        EXPECT_EQ(r->IsSuccessStatus(), c.status == 200) << c.path;
    }
}

TEST_F(HttpClientTest, PostSendsBodyVerbatimAsUtf8JsonWithoutExpect) {
    server.Start();
    // Large enough that curl would otherwise announce it with "Expect: 100-continue".
    std::string body = "{\"name\":\"\xC5\xBC\xC3\xB3\xC5\x82w\",\"pad\":\"" +
                       std::string(2 * 1024 * 1024, 'p') + "\"}";
    auto r = Send(client, HttpRequest::Post(server.Url("/echo"), body));
    ASSERT_TRUE(r && r->completed) << (r ? r->error : "no reply");
    EXPECT_EQ(r->status, 201);
    // The body is compared in both directions, as echoed here and as the server received it below,
    // so its UTF-8 bytes and its length must survive unchanged.
    EXPECT_EQ(r->body, body);

    auto got = server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(got[0].HasHeader("Expect"));
    EXPECT_EQ(got[0].body, body);
}

TEST_F(HttpClientTest, DeleteAndHeadUseTheirMethods) {
    server.Start();
    auto del = Send(client, HttpRequest::Delete(server.Url("/thing/7")));
    ASSERT_TRUE(del && del->completed);
    EXPECT_EQ(del->status, 200);
    EXPECT_EQ(del->body, "");

    // The route for "/" is registered as GET; httplib answers HEAD from its GET handlers, so the
    // probe gets status 200 from it.
    auto head = Send(client, HttpRequest::HeadProbe(server.Url("/")));
    ASSERT_TRUE(head && head->completed) << (head ? head->error : "");
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->body, "");  // HEAD has no body even though GET would

    auto got = server.Received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "DELETE");
    EXPECT_EQ(got[0].path, "/thing/7");
    EXPECT_EQ(got[1].method, "HEAD");
    EXPECT_EQ(HttpRequest::HeadProbe("x").timeoutSeconds, engine::kHeadProbeTimeoutSeconds);
}

// The gated request starts first and yet finishes after hello, since its gate opens only inside
// hello's callback. That callback also starts a third request while completions are being
// delivered, so the client has to accept a Start from within a callback.
TEST_F(HttpClientTest, OverlappingRequestsCompleteInTheOrderTheServerAnswers) {
    server.Start();
    std::vector<std::string> order;
    client.Start(HttpRequest::Get(server.Url("/hang")), [&](HttpResponse r) {
        order.push_back("hang:" + r.body);
    });
    client.Start(HttpRequest::Get(server.Url("/hello")), [&](HttpResponse r) {
        order.push_back("hello:" + r.body);
        hang->Open();
        // Completions may start further requests.
        client.Start(HttpRequest::Get(server.Url("/missing")), [&](HttpResponse r2) {
            order.push_back("missing:" + std::to_string(r2.status));
        });
    });
    EXPECT_EQ(client.InFlight(), 2);
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order[0], "hello:hi there");
    // The other two race; both must arrive with their own replies.
    EXPECT_TRUE((order[1] == "hang:late" && order[2] == "missing:404") ||
                (order[1] == "missing:404" && order[2] == "hang:late"))
        << order[1] << " / " << order[2];
    EXPECT_EQ(client.InFlight(), 0);
}

TEST_F(HttpClientTest, NoReplyEndsAsFailureWithDescription) {
    server.Start();
    int closed = testsupport::ClosedPort();
    // The cap of 4096 bytes lies below the 5000 that both big routes send. One reply gives itself
    // away by its Content-Length; the chunked one has to be caught while its bytes come in.
    client.Settings().maxReplyBytes = 4096;
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closed) + "/x"},
        {"over the cap, announced length", server.Url("/big")},
        {"over the cap, chunked", server.Url("/big-chunked")},
    };
    for (const auto& c : cases) {
        auto r = Send(client, HttpRequest::Get(c.url));
        ASSERT_TRUE(r) << c.name;
        EXPECT_FALSE(r->completed) << c.name;
        EXPECT_FALSE(r->IsSuccessStatus()) << c.name;
        EXPECT_FALSE(r->error.empty()) << c.name;
    }
}

// The gate stays shut while the requests run, so only the time limit can end them. In the first
// case the client's 0.2 seconds apply; in the second the request's own 0.2 overrides the client's
// 600.
TEST_F(HttpClientTest, TotalTimeOutEndsAHangingRequest) {
    server.Start();
    struct Case {
        const char* name;
        double clientTotal;
        std::optional<double> requestTotal;
    } cases[] = {
        {"client setting", 0.2, std::nullopt},
        {"request's own limit", 600.0, 0.2},
    };
    for (const auto& c : cases) {
        client.Settings().totalTimeoutSeconds = c.clientTotal;
        auto request = HttpRequest::Get(server.Url("/hang"));
        request.timeoutSeconds = c.requestTotal;
        auto r = Send(client, request);
        ASSERT_TRUE(r) << c.name;
        EXPECT_FALSE(r->completed) << c.name;
        EXPECT_NE(r->error.find("timed out"), std::string::npos) << c.name << ": " << r->error;
    }
}

// These addresses fail without a connection, but the failure still waits for Poll. Callers can
// thus rely on the callback not running inside Start, and the request counts as in flight until
// then.
TEST_F(HttpClientTest, UnusableUrlsFailFromPollWithoutTouchingTheNetwork) {
    server.Start();
    const char* urls[] = {
        "",                                  // no address configured at all
        "/system/version",                   // an empty base joined with a path
        "127.0.0.1/x",                       // no scheme: curl would guess one
        "http:///x",                         // no host
        "ftp://127.0.0.1/x",
        "file:///etc/hostname",
    };
    for (const char* url : urls) {
        bool called = false;
        HttpResponse got;
        client.Start(HttpRequest::Get(url), [&](HttpResponse r) {
            called = true;
            got = std::move(r);
        });
        EXPECT_FALSE(called) << "callback ran inside Start for '" << url << "'";
        EXPECT_EQ(client.InFlight(), 1);
        client.Poll();
        EXPECT_TRUE(called) << url;
        EXPECT_FALSE(got.completed) << url;
        EXPECT_FALSE(got.error.empty()) << url;
    }
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    server.Start();
    bool called = false;
    auto id = client.Start(HttpRequest::Get(server.Url("/hang")), [&](HttpResponse) { called = true; });
    bool other = false;
    client.Start(HttpRequest::Get(server.Url("/hello")), [&](HttpResponse) { other = true; });
    // Cancel takes the request out of the count at once, leaving only hello in flight.
    client.Cancel(id);
    EXPECT_EQ(client.InFlight(), 1);
    ASSERT_TRUE(PumpUntil([&] { return other; }));
    // Opening the gate now lets the cancelled request's answer through, and the Poll after it is
    // the chance for a wrong callback to show itself.
    hang->Open();
    client.Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(client.InFlight(), 0);
}

// Restores a proxy variable however the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it again instead of leaving
    // an empty value behind.
    std::optional<std::string> old_;
};

TEST_F(HttpClientTest, ProxyVariablesAreIgnoredUnlessEnabled) {
    server.Start();
    LoopbackServer proxy;
    proxy.Http().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("from proxy", "text/plain");
    });
    proxy.Start();
    // Declared after proxy, so the variable is restored before the proxy server goes away.
    ScopedEnv env("http_proxy", proxy.BaseUrl());

    auto direct = Send(client, HttpRequest::Get(server.Url("/hello")));
    ASSERT_TRUE(direct && direct->completed);
    EXPECT_EQ(direct->body, "hi there");
    EXPECT_TRUE(proxy.Received().empty());

    client.Settings().useEnvironmentProxy = true;
    auto proxied = Send(client, HttpRequest::Get(server.Url("/hello")));
    ASSERT_TRUE(proxied);
    ASSERT_EQ(proxy.Received().size(), 1u);
    EXPECT_EQ(proxy.Received()[0].path, server.Url("/hello"));  // absolute form: a proxy request
}

TEST(HttpClientShared, IsOneClientRegisteredAsIoSource) {
    HttpClient& a = HttpClient::Shared();
    HttpClient& b = HttpClient::Shared();
    EXPECT_EQ(&a, &b);
    LoopbackServer server;
    server.Http().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    server.Start();
    std::optional<HttpResponse> r;
    a.Start(HttpRequest::Get(server.Url("/ok")), [&](HttpResponse got) { r = std::move(got); });
    // A request on the shared client has to show up in the engine-wide count, which may include
    // other work; hence at least 1 and not exactly 1.
    EXPECT_GE(engine::IoInFlight(), 1);
    // Only the engine's completion phase drives it.
    ASSERT_TRUE(PumpUntil([&] { return r.has_value(); }));
    EXPECT_EQ(r->body, "ok");
}

}  // namespace

namespace {

// The url is taken by value so that the coroutine frame owns a copy across the suspensions. The
// client and the bodies vector are only referred to and must outlive the task.
engine::Task<> FetchTwice(HttpClient& client, std::string url, std::vector<std::string>* bodies) {
    auto first = co_await client.SendAsync(HttpRequest::Get(url));
    bodies->push_back(first.body);
    auto second = co_await client.SendAsync(HttpRequest::Get(url));
    bodies->push_back(second.body);
}

TEST(HttpClientAsync, AwaitingResumesFromTheEngineFrame) {
    engine::testing::TestEngine test;
    LoopbackServer server;
    int served = 0;
    server.Http().Get("/n", [&](const httplib::Request&, httplib::Response& res) {
        // The counter gives each reply a different body, so "1" then "2" shows two requests served
        // in order rather than one reply read twice.
        res.set_content(std::to_string(++served), "text/plain");
    });
    server.Start();
    HttpClient client;
    std::vector<std::string> bodies;
    auto task = FetchTwice(client, server.Url("/n"), &bodies);
    // No body is there yet, as the replies are delivered only when the engine's frames run.
    EXPECT_TRUE(bodies.empty());
    ASSERT_TRUE(test.RunUntilReal([&] { return task.IsDone(); }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
