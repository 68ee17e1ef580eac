// game-client: the headless client with the terminal frontend.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "net/game_settings.h"
#include "app/scenes.h"
#include "battle/battle_random.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/frontend/client_options.h"
#include "engine/frontend/command.h"
#include "engine/frontend/command_feed.h"
#include "engine/frontend/frame_pacer.h"
#include "engine/frontend/script_runner.h"
#include "engine/platform/app.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"

namespace {

namespace fe = engine::frontend;

constexpr const char* kProgram = "game-client";
// Exit code of a wrong command line or an unreadable or malformed script.
constexpr int kUsageError = 2;

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return false;
    }
    text = buffer.str();
    return true;
}

// Hands the command line's folder, addresses and flags to the platform and the start-up
// settings, before anything reads them. Returns a description of what was refused.
std::string ApplyStartupSettings(const fe::ClientOptions& options) {
    if (options.dataDir) engine::DataFolder::SetCurrentPath(*options.dataDir);
    // A script never starts a browser; interactive play opens links for real.
    engine::App::SetRecordOnly(options.scriptFile.has_value());

    // The settings holder owns how its options are read (trailing slashes and the like).
    std::vector<std::string> settingsArgs;
    if (options.serverUrl) settingsArgs.insert(settingsArgs.end(), {"--server", *options.serverUrl});
    if (options.roomsUrl) settingsArgs.insert(settingsArgs.end(), {"--rooms", *options.roomsUrl});
    if (options.dev) settingsArgs.push_back("--dev");
    return game::GameSettings::Current().ApplyCommandLine(settingsArgs);
}

}  // namespace

int main(int argc, char** argv) {
    // The resources ship in the source tree's assets folder, wherever the client is started from.
    engine::Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "Resources");
    auto parsed = fe::ParseClientOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << kProgram << ": " << parsed.error << " (" << kProgram << " --help lists the options)\n";
        return kUsageError;
    }
    const fe::ClientOptions& options = parsed.options;
    if (options.help) {
        std::cout << fe::UsageText(kProgram);
        return 0;
    }

    fe::ParsedScript script;
    if (options.scriptFile) {
        std::string text, error;
        if (!ReadWholeFile(*options.scriptFile, text, error)) {
            std::cerr << kProgram << ": cannot read script " << *options.scriptFile << ": " << error << "\n";
            return kUsageError;
        }
        script = fe::ParseScript(text);
        if (!script.error.empty()) {
            std::cerr << kProgram << ": " << *options.scriptFile << ": " << script.error << "\n";
            return kUsageError;
        }
    }

    if (auto refused = ApplyStartupSettings(options); !refused.empty()) {
        std::cerr << kProgram << ": " << refused << "\n";
        return kUsageError;
    }
    // One seed for the run: the engine's shared generator and every battle's streams come from
    // it, so a --seed run replays its battles.
    uint64_t runSeed = 0;
    if (options.seed) {
        runSeed = *options.seed;
    } else {
        std::random_device device;
        runSeed = (static_cast<uint64_t>(device()) << 32) ^ device() ^
                  static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    game::BattleRandom::SetRunSeed(runSeed);
    engine::Random::InitState(static_cast<uint32_t>(runSeed ^ (runSeed >> 32)));

    engine::Engine engine;
    game::RegisterScenes(engine);

    const bool scripted = options.scriptFile.has_value();
    fe::SteadyClock clock;
    fe::FramePacer pacer(clock, !scripted || options.realtime);
    fe::ScriptRunner::Options runOptions;
    // Typed commands are forgiving and prompted; a terminal echoes them itself, piped ones are
    // echoed after the prompt so the output reads as the session it was.
    runOptions.interactive = !scripted;
    runOptions.echo = scripted || !::isatty(STDIN_FILENO);
    fe::ScriptRunner runner(engine, pacer, std::cout, std::cerr, runOptions);
    int code;
    if (scripted) {
        fe::ScriptFeed feed(std::move(script.commands));
        code = runner.Run(feed);
    } else {
        fe::FdLineFeed feed(STDIN_FILENO);
        code = runner.Run(feed);
    }
    engine::App::WaitForOpeners();
    return code;
}
