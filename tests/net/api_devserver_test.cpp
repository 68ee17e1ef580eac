/*
 * Runs the client against the server that the fixture starts, instead of replies written in the
 * test, to check that both sides agree on the envelope and its fields. The settings are pointed at
 * that server, and the health check and the version are then requested one after the other on the
 * same engine.
 */
#include <gtest/gtest.h>

#include "net/api_client.h"
#include "tests/support/api_test_support.h"
#include "tests/support/devserver_fixture.h"

namespace nettest {

struct Health {
    std::string status;
    bool isMaintenance = false;
};
BOOST_DESCRIBE_STRUCT(Health, (), (status, isMaintenance))

struct Version {
    int apiVersion = 0;
    int nextApiVersion = 0;
    bool isMaintenance = false;
};
BOOST_DESCRIBE_STRUCT(Version, (), (apiVersion, nextApiVersion, isMaintenance))

}  // namespace nettest

namespace {

TEST(ApiClientDevServer, HealthCheckAndVersion) {
    // Declared first and so destroyed last, which keeps the server up for as long as the engine
    // exists.
    testsupport::DevServer server;
    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
    game::GameSettings::Current().devApiBaseUrl = server.BaseUrl();

    auto health = nettest::RunTask(test, game::ApiClient().GetAsync<nettest::Health>("system/healthcheck"));
    EXPECT_TRUE(health.success);
    // Stops the test when there is no data, because the next lines dereference it.
    ASSERT_TRUE(health.data);
    EXPECT_EQ(health.data->status, "ok");
    EXPECT_FALSE(health.data->isMaintenance);

    auto version = nettest::RunTask(test, game::ApiClient().GetAsync<nettest::Version>("system/version"));
    EXPECT_TRUE(version.success);
    ASSERT_TRUE(version.data);
    // The client's own default speaks the stand-in server's version.
    EXPECT_EQ(version.data->apiVersion, game::GameSettings{}.apiVersion);
}

}  // namespace
