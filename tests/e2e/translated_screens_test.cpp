// The screens the end-to-end scripts visit, played by a development build in Polish and in
// Portuguese: the scripts' texts are expected in the language, and afterwards nothing the
// screens showed is listed in "missingTranslations.json".
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

fs::path ScriptsDir() { return fs::path(TEST_SOURCE_DIR) / "e2e" / "scripts"; }

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Language {
    const char* code;
    // The scripts' texts that the screens compose from translated pieces.
    std::map<std::string, std::string> composed;
    friend void PrintTo(const Language& l, std::ostream* os) { *os << l.code; }
};

// Each script as its own test runs it, in an order that lets one data folder and one server
// serve them all: the returning player needs the new one, the language choice comes last.
struct ScriptRun {
    const char* script;
    bool serverUnreachable;
    int exitCode;
    const char* failure;  // what a run that ends with 1 must say
};
const ScriptRun kRuns[] = {
    {"startup_play.txt", false, 0, nullptr},
    {"new_player.txt", false, 0, nullptr},
    {"returning_player.txt", false, 0, nullptr},
    {"banned_player.txt", false, 1, "line 12: tap HandleCreateNewCharacter"},
    {"startup_unreachable.txt", true, 1, "failed at line 6: tap playBtn: playBtn is not shown"},
    {"choose_language.txt", false, 0, nullptr},
};

class TranslatedScreens : public ::testing::TestWithParam<Language> {
protected:
    TranslatedScreens() {
        std::string pattern = (fs::temp_directory_path() / "translated-screens-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) root = pattern;
    }
    ~TranslatedScreens() override {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    // The script with each expected text in the language: its translation when the dictionary
    // has one, the composed form when the screen builds it, else as written (names, and the
    // loader's status lines, which are not translated).
    fs::path Translated(const std::string& script, const nlohmann::json& dictionary) const {
        std::istringstream in(*ReadFile(ScriptsDir() / script));
        std::ofstream out(root / "scripts" / script);
        std::string line;
        while (std::getline(in, line)) {
            for (const std::string verb : {"expect-text ", "expect-toast "}) {
                if (line.rfind(verb, 0) != 0) continue;
                const std::string text = line.substr(verb.size());
                const auto& composed = GetParam().composed;
                if (auto it = composed.find(text); it != composed.end())
                    line = verb + it->second;
                else if (dictionary.contains(text))
                    line = verb + dictionary[text].get<std::string>();
            }
            out << line << '\n';
        }
        return root / "scripts" / script;
    }

    fs::path root;
};

TEST_P(TranslatedScreens, EveryTextTheScriptsShowHasATranslation) {
    ASSERT_FALSE(root.empty());
    const Language& language = GetParam();
    const auto dictionaryText =
        ReadFile(fs::path(TEST_SOURCE_DIR).parent_path() / "assets" / "Resources" / "Translations" / (std::string(language.code) + ".json"));
    ASSERT_TRUE(dictionaryText);
    const auto dictionary = nlohmann::json::parse(*dictionaryText);
    const fs::path data = root / "data";
    fs::create_directories(data);
    fs::create_directories(root / "scripts");
    std::ofstream(data / "settings.json") << nlohmann::json{{"game_lang", language.code}}.dump();

    testsupport::DevServer server;
    e2e::BanSeededAccount(server);
    const std::string closedPort = std::to_string(e2e::ClosedPort());
    const std::string closed = "http://127.0.0.1:" + closedPort;
    const std::string closedRooms = "ws://127.0.0.1:" + closedPort;
    for (const ScriptRun& run : kRuns) {
        SCOPED_TRACE(run.script);
        const std::string base = run.serverUnreachable ? closed : server.BaseUrl();
        const std::string rooms = run.serverUnreachable ? closedRooms : server.RoomsUrl();
        const auto result = testsupport::RunGameClient({"--dev", "--script", Translated(run.script, dictionary).string(),
                                                        "--server", base, "--rooms", rooms, "--data-dir", data.string()});
        ASSERT_EQ(result.exitCode, run.exitCode) << result.output;
        if (run.failure) ASSERT_NE(result.output.find(run.failure), std::string::npos) << result.output;
    }

    const auto missing = ReadFile(data / "missingTranslations.json");
    if (!missing) return;
    const auto listed = nlohmann::json::parse(*missing, nullptr, false);
    EXPECT_TRUE(listed.is_object() && listed.empty()) << "missingTranslations.json:\n" << *missing;
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedScreens,
                         ::testing::Values(Language{"pl", {{"Druid level 1", "Druid, poziom 1"}}},
                                           Language{"br", {{"Druid level 1", "Druid, nível 1"}}}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

// On a first start (English) the player picks a language on the login screen and sees it there.
TEST(ChooseLanguageEndToEnd, TheLoginScreenChangesAtOnce) {
    testsupport::DevServer server;
    std::string folder = (fs::temp_directory_path() / "choose-language-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", (ScriptsDir() / "choose_language.txt").string(), "--server",
                                                 server.BaseUrl(), "--rooms", server.RoomsUrl(), "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
