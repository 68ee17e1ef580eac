/*
 * Gives a test its own temporary folder, seeded random numbers and test replacements for shared
 * services, then steps the engine until a condition or a time limit is met. The services are
 * reached through static calls, so two instances alive at once share them. Members are built
 * first, so the folder exists before the constructor body uses it.
 */
#include "engine/testing/test_engine.h"

#include <chrono>
#include <thread>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/io_source.h"
#include "engine/platform/app.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/in_memory_secure_store.h"
#include "engine/platform/secure_store.h"
#include "engine/platform/settings.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine::testing {

namespace {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::filesystem::temp_directory_path();
    return std::filesystem::path(buffer.data());
}

}  // namespace

TestEngine::TempFolder::TempFolder() : path(MakeTempFolder()) {}

TestEngine::TempFolder::~TempFolder() {
    Settings::Reset();
    // With an error code, a failed deletion does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

TestEngine::TestEngine(uint32_t seed) {
    Random::InitState(seed);
    DataFolder::SetCurrentPath(folder_.path);
    Settings::UseFolder(folder_.path);
    SecureStore::SetCurrent(std::make_unique<InMemorySecureStore>());
    App::Reset();
    App::SetRecordOnly(true);
}

TestEngine::~TestEngine() = default;

void TestEngine::RunFor(float seconds, float dt) {
    // The small margin keeps rounding in the summed steps from costing an extra frame.
    double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end) engine_.Step(dt);
}

bool TestEngine::RunUntil(const std::function<bool()>& done, float limitSeconds, float dt) {
    double end = Time::unscaledTime() + limitSeconds;
    while (!done()) {
        if (Time::unscaledTime() >= end) return false;
        engine_.Step(dt);
        // Without the pause, virtual time could reach the limit before a reply arrives in real
        // time.
        if (IoInFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool TestEngine::RunUntilReal(const std::function<bool()>& done, double realSeconds, float dt) {
    // Wall time alone limits this wait, however far engine time runs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine_.Step(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

}  // namespace engine::testing
