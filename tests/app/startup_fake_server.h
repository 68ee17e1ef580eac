/*
 * Runs a small HTTP server that answers the start-up, guild and static file routes with canned
 * JSON. The constructor stores a successful default reply for each route, registers the handlers
 * and starts the server, so a test changes just what it cares about. The handlers all end in
 * Answer, which records the request, waits if the path is held and then sends the stored reply.
 * Test code and server threads share the maps and lists under one mutex, and a new reply counts
 * for every request that has not yet read its own.
 */
#pragma once
// A stand-in for the game server's start-up routes, in process on 127.0.0.1: what it answers is
// set per test, every request is counted by path, and a route can be held until the test lets
// it answer.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace startuptest {

class FakeGameServer {
public:
    // One canned answer; the default status lets a test give a body alone for the successful case.
    struct Reply {
        int status = 200;
        std::string body;
    };

    FakeGameServer() {
        SetVersions(1, 1, 1);
        SetSystemVersion(1, 1, false);
        SetHealth(false);
        for (const char* file : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"})
            SetFile(file, 200, "[]");
        Set("/guild/active-gw", 200,
            R"({"success":true,"data":{"id":"w1","startAt":"2030-01-01T00:00:00Z","endAt":"2030-01-08T00:00:00Z",)"
            R"("durationDays":7,"gcOwner":"Frostveil"}})");
        // The two totals differ so that a view mixing up the sides is noticed: 1500 against 500
        // gives shares of 0.75 and 0.25.
        Set("/guild/war-points", 200, R"({"success":true,"data":{"Flameborn":1500,"Frostveil":500}})");
        Set("/system/error", 200, R"({"success":true,"data":null})");

        for (const char* path : {"/database/versions", "/system/version", "/system/healthcheck", "/guild/active-gw",
                                 "/guild/war-points"}) {
            std::string route = path;
            // The handler outlives this pass of the loop, so it captures its own copy of the route
            // by value.
            server_.Http().Get(route, [this, route](const httplib::Request&, httplib::Response& res) {
                Answer(route, res);
            });
        }
        server_.Http().Get(R"(/static/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            // The captured file name is put back behind "/static/", giving the same key that
            // SetFile writes: items.json is looked up as /static/items.json. A name without a
            // stored reply gets the 404 from Answer.
            Answer("/static/" + req.matches[1].str(), res);
        });
        server_.Http().Post("/system/error", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends before Answer is called, because Answer takes the same mutex and
                // it is not recursive. Storing the body first also means a held or failing report
                // is still recorded.
                std::lock_guard<std::mutex> lock(mutex_);
                errorBodies_.push_back(req.body);
            }
            Answer("/system/error", res);
        });
        // Started last, so no request can arrive before the replies and handlers are in place.
        server_.Start();
    }

    std::string BaseUrl() const { return server_.BaseUrl(); }

    void Set(const std::string& path, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = Reply{status, std::move(body)};
    }
    void SetFile(const std::string& name, int status, std::string body) { Set("/static/" + name, status, std::move(body)); }
    void SetVersions(int items, int monsters, int spells) {
        Set("/database/versions", 200,
            Envelope("{\"items\":" + std::to_string(items) + ",\"monsters\":" + std::to_string(monsters) +
                     ",\"spells\":" + std::to_string(spells) + "}"));
    }
    void SetSystemVersion(int apiVersion, int nextApiVersion, bool maintenance) {
        Set("/system/version", 200,
            Envelope("{\"apiVersion\":" + std::to_string(apiVersion) + ",\"nextApiVersion\":" +
                     std::to_string(nextApiVersion) + ",\"isMaintenance\":" + (maintenance ? "true" : "false") + "}"));
    }
    void SetHealth(bool maintenance) {
        Set("/system/healthcheck", 200,
            Envelope(std::string("{\"status\":\"ok\",\"isMaintenance\":") + (maintenance ? "true" : "false") +
                     ",\"timestamp\":\"2030-01-01T00:00:00Z\"}"));
    }
    // A failure envelope with a server error status.
    void Fail(const std::string& path) { Set(path, 500, R"({"success":false,"message":"fault","data":null})"); }

    // Requests for `path` wait until Release(path) (or the server stops).
    void Hold(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The server keeps the gate; the map has just a pointer to it, which stays until Release
        // takes it out.
        held_[path] = &server_.NewGate();
    }
    // Lets the waiting requests go and forgets the gate, so later requests for the path pass
    // straight through. A path that is not held is ignored.
    void Release(const std::string& path) {
        testsupport::Gate* gate = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = held_.find(path);
            if (it == held_.end()) return;
            gate = it->second;
            held_.erase(it);
        }
        // Opened outside the lock, since the woken requests need the mutex to read their reply.
        gate->Open();
    }

    // Requests that reached the handler for `path` (held ones included).
    int Count(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    // Request paths in the order they arrived.
    std::vector<std::string> Arrivals() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrivals_;
    }
    std::vector<std::string> ErrorBodies() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return errorBodies_;
    }

    static std::string Envelope(const std::string& data) { return "{\"success\":true,\"message\":null,\"data\":" + data + "}"; }

private:
    // Works in two locked steps with the wait between them. The reply is read after the wait, so a
    // test can hold a path, see Count reach 1, call Fail on it and then Release, and the waiting
    // request gets the 500.
    void Answer(const std::string& path, httplib::Response& res) {
        testsupport::Gate* gate = nullptr;
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++counts_[path];
            arrivals_.push_back(path);
            if (auto it = held_.find(path); it != held_.end()) gate = it->second;
        }
        // Waiting with the mutex locked would block Release, and the gate could not be opened.
        if (gate) gate->Wait();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = replies_.find(path);
            reply = it == replies_.end() ? Reply{404, R"({"success":false,"message":"not found","data":null})"}
                                         : it->second;
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    }

    // Mutable so that the const readers such as Count can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
    std::map<std::string, testsupport::Gate*> held_;
    std::vector<std::string> arrivals_;
    std::vector<std::string> errorBodies_;
    // Last: stopped (and its threads joined) before the maps above go.
    testsupport::LoopbackServer server_;
};

}  // namespace startuptest
