#pragma once
// Records <-> JSON through Boost.Describe: one writer and two readers (nlohmann values for
// replies and room payloads, simdjson On-Demand for the large content files) serve every record.
//
//     struct TimeEntry { std::string key; std::string time; };
//     BOOST_DESCRIBE_STRUCT(TimeEntry, (), (key, time))        // same namespace as the struct
//     struct Hero : Base { Named<CharacterProf> prof; std::optional<std::string> guildId;
//                          int Level() const; };
//     BOOST_DESCRIBE_STRUCT(Hero, (Base), (prof, guildId))      // Base's fields come first
//     inline auto JsonProperties(const Hero*) {                 // optional: written after fields
//         return std::tuple{engine::json::Property{"level", &Hero::Level}}; }
//
//     std::string body = engine::json::Write(hero);              // {"baseField":..,"prof":"Knight","guildId":null,"level":3}
//     auto hero = engine::json::Parse<Hero>(text, {}, &error);   // nullopt + "path: why" on a mismatch
//     engine::json::Read(jsonValue, hero, {engine::json::KeyMatch::Exact}, &error);
//     engine::json::ReadOnDemand(fileBytes, items, {KeyMatch::Exact}, &error);  // std::vector<GameItem>
//     auto bytes = engine::json::ToMsgpack(engine::json::ToJson(msg, engine::json::WriteMode::Names));
//
// Supported member types: bool, integers, float (written by its shortest text), double,
// std::string, engine::DateTime (ISO 8601), described enums, Named<E>, std::optional,
// std::shared_ptr / std::unique_ptr, std::vector, std::map / std::unordered_map with text,
// integer or enum keys, nlohmann::json / ordered_json (kept as is), and described records.
#include "engine/json/enum_names.h"
#include "engine/json/msgpack.h"
#include "engine/json/named.h"
#include "engine/json/options.h"
#include "engine/json/properties.h"
#include "engine/json/reader.h"
#include "engine/json/writer.h"

#include <boost/describe.hpp>
