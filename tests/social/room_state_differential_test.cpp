// Our schema decoder against the framework's own: seeded random sequences of changes to the
// party and chat states, encoded and decoded by the framework in Node
// (fixtures/random_state_changes.js), must leave our decoder with the same state, map order
// included.
#include "social/room_state_schemas.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/reader.h"
#include "engine/rooms/schema_decoder.h"
#include "tests/support/devserver_fixture.h"

// POSIX leaves it to programs to declare this variable; posix_spawn below passes it on, so the
// script runs with the test's own environment.
extern char** environ;

namespace game::schema {
namespace {

using engine::json::Json;
using engine::Schema;
using engine::SchemaDescriptor;
using engine::SchemaFieldType;

// The entries of a map in their order, through a member pointer of the map's own class (tests
// read no protected member otherwise).
struct MapEntries : engine::SchemaMapBase {
    // Naming the member through the derived struct satisfies the access check, yet the result is a
    // pointer to a member of SchemaMapBase, so it can be applied to maps that are not MapEntries.
    static constexpr auto kItems = &MapEntries::items_;
};
const auto& EntriesOf(const engine::SchemaMapBase& map) { return map.*(MapEntries::kItems); }

// The framework's JSON lists the fields it set; a field it lacks must hold its default here.
void Compare(const Schema& ours, const SchemaDescriptor& type, const Json& theirs, const std::string& where,
             std::vector<std::string>& differences) {
    // The text, number and boolean accessors take a mutable Schema; the cast only serves to read
    // through them, and nothing below assigns.
    auto& instance = const_cast<Schema&>(ours);
    for (const auto& field : type.fields) {
        const std::string at = where + "." + field.name;
        // Null stands for a field absent from the framework's JSON; each case then compares with a
        // default such as 0, false or an empty map.
        const Json* value = theirs.contains(field.name) ? &theirs[field.name] : nullptr;
        auto differ = [&](const std::string& mine, const std::string& framework) {
            differences.push_back(at + ": " + mine + " here, " + framework + " in the framework");
        };
        switch (field.type) {
            case SchemaFieldType::String: {
                const std::string expected = value ? value->get<std::string>() : "";
                if (field.text(instance) != expected) differ('"' + field.text(instance) + '"', '"' + expected + '"');
                break;
            }
            case SchemaFieldType::Number: {
                // JSON numbers are read as doubles, so the value is narrowed before the exact
                // comparison: 0.1 as a double is not equal to 0.1f.
                const float expected = value ? static_cast<float>(value->get<double>()) : 0.0f;
                if (field.number(instance) != expected) differ(std::to_string(field.number(instance)), std::to_string(expected));
                break;
            }
            case SchemaFieldType::Boolean: {
                const bool expected = value ? value->get<bool>() : false;
                if (field.boolean(instance) != expected) differ(field.boolean(instance) ? "true" : "false", expected ? "true" : "false");
                break;
            }
            case SchemaFieldType::Ref: {
                const auto child = field.get(ours);
                if (!child) {
                    if (value && !value->is_null()) differ("none", value->dump());
                    break;
                }
                // A child the framework did not list is compared with an empty object, so its own
                // fields must all hold their defaults, down through nested children.
                Compare(static_cast<const Schema&>(*child), *field.Child(), value ? *value : Json::object(), at, differences);
                break;
            }
            case SchemaFieldType::Map: {
                const auto child = field.get(ours);
                const auto* map = dynamic_cast<const engine::SchemaMapBase*>(child.get());
                const Json empty = Json::object();
                const Json& entries = value ? *value : empty;
                std::vector<std::string> keys, expectedKeys;
                if (map) keys = map->Keys();
                for (auto it = entries.begin(); it != entries.end(); ++it) expectedKeys.push_back(it.key());
                // Comparing vectors also checks order: s1, s2 against s2, s1 is a difference.
                // Leaving the case here keeps the loop below from looking up a key the framework
                // lacks.
                if (keys != expectedKeys) {
                    differ(Json(keys).dump(), Json(expectedKeys).dump());
                    break;
                }
                if (!map) break;
                for (const auto& [key, entry] : EntriesOf(*map)) {
                    // An entry holds a string in text or a child schema in ref; a map whose
                    // elements are not strings is walked as a map of schemas.
                    if (field.elementType == SchemaFieldType::String) {
                        if (entry.text != entries[key].get<std::string>()) differ(entry.text, entries[key].dump());
                    } else {
                        Compare(static_cast<const Schema&>(*entry.ref), *field.Child(), entries[key], at + "[" + key + "]",
                                differences);
                    }
                }
                break;
            }
            case SchemaFieldType::Array: differences.push_back(at + ": arrays are not compared"); break;
        }
    }
}

// Feeds a sequence's frames in order to a single decoder, because later frames build on the state
// earlier ones left. The comparison happens once, after the last frame, and its findings follow
// the decoder's own inconsistencies in the list.
template <class Root>
std::vector<std::string> Replay(const Json& sequence) {
    auto root = std::make_shared<Root>();
    engine::SchemaDecoder decoder = engine::SchemaDecoder::For(root);
    for (const auto& frame : sequence["frames"]) decoder.Decode(frame.get<std::vector<uint8_t>>());
    std::vector<std::string> differences = decoder.Inconsistencies(true);
    Compare(*root, engine::SchemaDescriptorOf<Root>(), sequence["state"], "state", differences);
    return differences;
}

// The script's standard output; its warnings go nowhere.
std::string RunNode(std::vector<std::string> args) {
    // O_CLOEXEC keeps the pipe's two descriptors out of the child; the dup2 action below gives it
    // a copy on standard output, which is made without that flag.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn wants mutable pointers ended by a null one; these point into args, which must
    // therefore stay unchanged until the call.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The write end had to be closed in the parent first: while a copy of it stayed open here,
    // read would never report end of file.
    std::string output;
    if (rc == 0) {
        char chunk[4096];
        ssize_t n;
        // The pipe is drained before waiting, since a child with more output than the pipe holds
        // would block while the parent waited for its exit. A read interrupted by a signal is
        // tried again.
        while ((n = ::read(out[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) output.append(chunk, static_cast<size_t>(n));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A script that crashed or returned an error gives an empty string, as a failed spawn
        // does, so partial output is not taken for a full run.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output.clear();
    }
    ::close(out[0]);
    return output;
}

TEST(RoomStateDifferentialTest, RandomChangesDecodeAsTheFrameworkDecodesThem) {
    const std::string dir = testsupport::DevServer::DevServerDir();
    // Fixed seeds make a failure repeatable; the 40 passed as the last argument is the number of
    // sequences the check below expects from each run.
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string output = RunNode({testsupport::DevServer::NodePath(),
                                            std::string(TEST_SOURCE_DIR) + "/social/fixtures/random_state_changes.js", dir,
                                            std::to_string(seed), "40"});
        auto cases = engine::json::ParseJson(output);
        ASSERT_TRUE(cases && cases->is_array() && cases->size() == 40u) << output.substr(0, 200);
        for (size_t i = 0; i < cases->size(); ++i) {
            const Json& sequence = (*cases)[i];
            const auto differences = sequence["root"] == "party" ? Replay<PartyRoomState>(sequence)
                                                                 : Replay<ChatRoomState>(sequence);
            EXPECT_TRUE(differences.empty()) << "sequence " << i << ": " << Json(differences).dump(1);
        }
    }
}

}  // namespace
}  // namespace game::schema
