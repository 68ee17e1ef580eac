#pragma once
// A stand-in for the game server's account and character routes, in process on 127.0.0.1.
// Replies are set per "METHOD /path" (the path as sent, ids included); anything unset gets a
// 404 failure envelope. Every request is recorded in arrival order, and a route can be held
// until the test lets it answer.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace logintest {

class FakeServer {
public:
    struct Arrival {
        std::string method;
        std::string path;
        std::string body;
    };

    FakeServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); };
        server_.Http().Get(".*", handler);
        server_.Http().Post(".*", handler);
        server_.Http().Delete(".*", handler);
        server_.Start();
    }

    std::string BaseUrl() const { return server_.BaseUrl(); }

    void Set(const std::string& route, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[route] = {status, std::move(body)};
    }
    void Ok(const std::string& route, const std::string& data) { Set(route, 200, Envelope(data)); }
    void Refuse(const std::string& route, int status, const std::string& message) {
        Set(route, status, R"({"success":false,"message":")" + message + R"(","data":null})");
    }

    void Hold(const std::string& route) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_[route] = &server_.NewGate();
    }
    void Release(const std::string& route) {
        testsupport::Gate* gate = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = held_.find(route);
            if (it == held_.end()) return;
            gate = it->second;
            held_.erase(it);
        }
        gate->Open();
    }

    std::vector<Arrival> Arrivals() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrivals_;
    }
    // The routes that arrived, "METHOD /path", in order.
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& a : Arrivals()) routes.push_back(a.method + " " + a.path);
        return routes;
    }
    int Count(const std::string& route) const {
        int n = 0;
        for (const auto& r : Routes()) n += r == route;
        return n;
    }
    // The body of the last request of that route; empty when none came.
    std::string LastBody(const std::string& route) const {
        std::string body;
        for (const auto& a : Arrivals())
            if (a.method + " " + a.path == route) body = a.body;
        return body;
    }

    static std::string Envelope(const std::string& data) {
        return R"({"success":true,"message":null,"data":)" + data + "}";
    }

private:
    struct Reply {
        int status = 200;
        std::string body;
    };

    void Answer(const httplib::Request& req, httplib::Response& res) {
        const std::string route = req.method + " " + req.target;
        testsupport::Gate* gate = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            arrivals_.push_back({req.method, req.target, req.body});
            if (auto it = held_.find(route); it != held_.end()) gate = it->second;
        }
        if (gate) gate->Wait();
        Reply reply{404, R"({"success":false,"message":"not found","data":null})"};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = replies_.find(route); it != replies_.end()) reply = it->second;
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    }

    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, testsupport::Gate*> held_;
    std::vector<Arrival> arrivals_;
    // Last: stopped (its threads joined) before the members above go.
    testsupport::LoopbackServer server_;
};

}  // namespace logintest
