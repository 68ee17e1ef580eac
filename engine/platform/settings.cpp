/*
 * Keeps the settings as one JSON object in memory, shared by the static methods. The first access
 * loads it; a setter changes the object, marks it dirty and writes the whole file, and the mark is
 * cleared only when that write succeeds. Switching folders or resetting throws the whole state
 * away, so the next access loads again.
 */
#include "engine/platform/settings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace engine {
namespace {

struct SettingsState {
    std::optional<DataFolder> folder;  // none: the current data folder
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

DataFolder& Folder() {
    auto& s = State();
    return s.folder ? *s.folder : DataFolder::Current();
}

nlohmann::json& Values() {
    auto& s = State();
    if (s.loaded) return s.values;
    // Set before reading, so a missing or unreadable file is not tried again on each access; only
    // a fresh state is loaded anew.
    s.loaded = true;
    s.values = nlohmann::json::object();
    DataFolder& folder = Folder();
    auto text = folder.ReadText(Settings::FileName);
    if (!text) return s.values;
    auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
    } else {
        // The file is replaced by the next change; until then it stays as found.
        Log::Warning("Stored settings in " + folder.PathOf(Settings::FileName).string() +
                     " are unreadable; starting with none");
    }
    return s.values;
}

void Changed() {
    State().dirty = true;
    Settings::Save();
}

}  // namespace

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Changed();
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // Unsigned goes first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64_t would become -1 and seem to fit.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : defaultValue;
    }
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(v) : defaultValue;
    }
    return defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Changed();
}

bool Settings::HasKey(const std::string& key) { return Values().contains(key); }

void Settings::DeleteKey(const std::string& key) {
    // An absent key changes nothing, so no write follows.
    if (Values().erase(key) > 0) Changed();
}

bool Settings::Save() {
    auto& s = State();
    // State that was never loaded is not dirty either, so saving then cannot replace the stored
    // file with an empty object.
    if (!s.dirty) return true;
    // Text that is not valid UTF-8 cannot go into JSON as it is; it is stored with U+FFFD in
    // place of the bad bytes rather than failing the whole file.
    std::string text = s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!Folder().WriteText(FileName, text)) return false;
    s.dirty = false;
    return true;
}

void Settings::UseFolder(std::filesystem::path folder) {
    auto& s = State();
    // Changes whose write failed are dropped here together with the loaded values.
    s = SettingsState{};
    s.folder.emplace(std::move(folder));
}

void Settings::Reset() { State() = SettingsState{}; }

}  // namespace engine
