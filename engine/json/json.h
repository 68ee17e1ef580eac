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
//     // engine/json/on_demand_reader.h (kept apart: simdjson is a heavy header):
//     engine::json::ReadOnDemand(fileBytes, items, {KeyMatch::Exact}, &error);  // std::vector<GameItem>
//     auto bytes = engine::json::ToMsgpack(engine::json::ToJson(msg, engine::json::WriteMode::Names));
//
// Member types: bool, integers, float (written by its shortest text: 0.1f is 0.1), double,
// std::string, engine::DateTime (ISO 8601), described enums, Named<E>, std::optional,
// std::shared_ptr / std::unique_ptr, std::vector, std::map / std::unordered_map (prefer std::map:
// its keys come out in a stable order) with text, integer or enum keys, nlohmann::json /
// ordered_json (kept as is), and described records. A class template describes itself inside
// with BOOST_DESCRIBE_CLASS(Name, (), (fields...), (), ()) and a friend JsonProperties.
//
// Writing: public fields in declaration order, then properties; empty optionals and null
// pointers are null; enums are numbers in WriteMode::Rest and member names in WriteMode::Names;
// Named<E> is always the name (the number as text for a value that names no member).
// Reading (both readers): keys exact first, then ignoring ASCII case (KeyMatch::Exact: exact
// only); unknown keys ignored; missing keys and nulls leave the member's default (optionals and
// pointers become empty on null); enums from a number, a name or a number as text; an integer
// member takes whole numbers only (3 or 3.0, not 2.5); a wrong type fails the whole read with
// "path: why". A whole document of null fails unless T can hold null.
#include "engine/json/enum_names.h"
#include "engine/json/msgpack.h"
#include "engine/json/named.h"
#include "engine/json/options.h"
#include "engine/json/properties.h"
#include "engine/json/reader.h"
#include "engine/json/writer.h"

#include <boost/describe.hpp>
