#pragma once
// Shared set-up of the content tests: the fixture files, the resources root and the editor
// content of the run.
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"
#include "model/content_ready.h"
#include "model/editor_content.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {

inline std::filesystem::path ContentFixtures() { return std::filesystem::path(TEST_SOURCE_DIR) / "model" / "fixtures"; }

// Copies the fixture's downloaded content files into the current data folder.
inline void CopyContentFixture() {
    for (const char* name : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"}) {
        std::filesystem::copy_file(ContentFixtures() / "content" / name, engine::DataFolder::Current().PathOf(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Plain writes: the data folder's atomic write syncs to disk, which tests need not wait for.
inline void WriteDataFile(const std::string& name, const std::string& text) {
    std::ofstream(engine::DataFolder::Current().PathOf(name), std::ios::binary | std::ios::trunc) << text;
}

// Points the resources root at the fixture's templates and makes them the run's editor content
// while it lives; the next test gets the shipped content again.
class FixtureEditorContent {
public:
    FixtureEditorContent() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(ContentFixtures() / "Resources");
        content = LoadEditorContent();
        EditorContent::SetCurrent(content);
    }
    ~FixtureEditorContent() {
        EditorContent::SetCurrent(nullptr);
        engine::Resources::SetRoot(previousRoot_);
    }
    FixtureEditorContent(const FixtureEditorContent&) = delete;
    FixtureEditorContent& operator=(const FixtureEditorContent&) = delete;

    std::shared_ptr<EditorContent> content;

private:
    std::filesystem::path previousRoot_;
};

// Counts the ready calls of the databases while it lives.
struct ReadyCounter {
    ReadyCounter() {
        ContentReady() = {[this] { ++items; }, [this] { ++monsters; }, [this] { ++spells; }};
    }
    ~ReadyCounter() { ContentReady() = {}; }
    ReadyCounter(const ReadyCounter&) = delete;
    ReadyCounter& operator=(const ReadyCounter&) = delete;

    int items = 0;
    int monsters = 0;
    int spells = 0;
};

}  // namespace game::testing
