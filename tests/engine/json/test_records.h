/*
 * Defines the records that the JSON tests read and write. BOOST_DESCRIBE macros list the data
 * members the JSON layer handles, and JsonProperties overloads add values computed by methods. The
 * null pointer type in an overload's signature just selects the record. A new member has to be
 * added to its macro list too, or it will be neither read nor written. Defaults and declaration
 * order matter, since the tests expect both in their results.
 */
#pragma once
#include "engine/core/date_time.h"
#include "engine/json/json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Small records that exercise every member kind the JSON layer supports.
namespace json_fixture {

// The numbers are used directly in test texts, where 2 stands for Archer and 3 for Druid, so they
// must not be renumbered.
enum class Prof { None = 0, Knight = 1, Archer = 2, Druid = 3 };
BOOST_DESCRIBE_ENUM(Prof, None, Knight, Archer, Druid)

struct Item {
    int id = 0;
    // Not zero, so a test can tell a missing "qty" from one that was read as 0.
    int qty = 1;
    std::optional<int> socketId;
    float weight = 0;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, qty, socketId, weight))

struct Entity {
    std::string id;
};
// Described separately because Character names Entity as its base, which is how "id" becomes part
// of a character's JSON.
BOOST_DESCRIBE_STRUCT(Entity, (), (id))

struct Character : Entity {
    std::string characterName;
    Prof prof = Prof::None;
    // Same enum as prof but wrapped in Named, so both forms are tested side by side in one record.
    engine::json::Named<Prof> guildProf;
    std::optional<std::string> partyId;
    std::vector<Item> items;
    std::shared_ptr<Item> weapon;
    std::map<std::string, int> counters;
    engine::DateTime lastSeen;
    int64_t exp = 0;
    bool online = false;

    // Integer division: 0 to 99 exp is level 1, and 1000 exp is level 11.
    int Level() const { return static_cast<int>(exp / 100) + 1; }
};
BOOST_DESCRIBE_STRUCT(Character, (Entity),
                      (characterName, prof, guildProf, partyId, items, weapon, counters, lastSeen, exp, online))

inline auto JsonProperties(const Character*) {
    // With no setter given, "level" is written from Level() and skipped when read.
    return std::tuple{engine::json::Property{"level", &Character::Level}};
}

// Two members whose names differ only in letter case.
struct CaseTwins {
    // This member has to stay first: a key such as "NAME", which matches both only when case is
    // ignored, goes to the earlier one.
    std::string name;
    std::string Name;
};
BOOST_DESCRIBE_STRUCT(CaseTwins, (), (name, Name))

struct Single {
    // A visible default lets a test see that no key matched, which an empty string would not show
    // as clearly.
    std::string name = "default";
};
BOOST_DESCRIBE_STRUCT(Single, (), (name))

// A property with a setter is read back; the read-only one is recognised and skipped.
struct Temperature {
    double celsius = 0;

    double Fahrenheit() const { return celsius * 9 / 5 + 32; }
    // The inverse of Fahrenheit: 212 is stored as 100, and 100 reads back as 212.
    void SetFahrenheit(double f) { celsius = (f - 32) * 5 / 9; }
    std::string Label() const { return "t"; }
};
BOOST_DESCRIBE_STRUCT(Temperature, (), (celsius))

inline auto JsonProperties(const Temperature*) {
    // The getter can be a member function or a lambda taking the record, and both forms appear
    // here.
    return std::tuple{
        engine::json::Property{"fahrenheit", &Temperature::Fahrenheit, &Temperature::SetFahrenheit},
        engine::json::Property{"label", [](const Temperature& t) { return t.Label(); }},
    };
}

struct Bag {
    std::vector<Item> items;
};
BOOST_DESCRIBE_STRUCT(Bag, (), (items))

struct Misc {
    std::map<int, std::string> byLevel;
    std::map<Prof, int> byProf;
    std::vector<std::vector<int>> grid;
    std::vector<bool> flags;
    nlohmann::json payload;
    // The unique pointer makes Misc movable but not copyable, so the readers have to return it
    // without copying.
    std::unique_ptr<Single> owned;
    double ratio = 0;
    uint16_t small = 0;
    std::optional<engine::DateTime> when;
};
BOOST_DESCRIBE_STRUCT(Misc, (), (byLevel, byProf, grid, flags, payload, owned, ratio, small, when))

// A reply envelope: a class template describes itself from inside, and lists its properties
// with a hidden friend.
template <class T>
struct Envelope {
    bool success = false;
    std::optional<std::string> message;
    std::optional<T> data;

    bool HasData() const { return data.has_value(); }
    // Defined inside the class so that each instantiation gets its own overload, found through the
    // Envelope pointer passed as the argument.
    friend auto JsonProperties(const Envelope*) {
        return std::tuple{engine::json::Property{"hasData", &Envelope::HasData}};
    }
    BOOST_DESCRIBE_CLASS(Envelope, (), (success, message, data), (), ())
};

}  // namespace json_fixture
