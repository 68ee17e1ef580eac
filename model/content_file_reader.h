#pragma once
// Reading of the downloaded content files; kept apart because simdjson is a heavy header.
#include "engine/json/on_demand_reader.h"
#include "model/content_files.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Fills `records` from the JSON array in the file at `path`, read straight into the records
// (no DOM). Throws ContentFileError naming the file and why when the file cannot be read, is not
// JSON, is not an array of objects of the record's shape, or holds a null entry.
template <class T>
void ReadContentFile(const std::filesystem::path& path, std::vector<T>& records, engine::json::ReadOptions options) {
    // The file is read into simdjson's padded buffer directly: no second copy of the text.
    simdjson::padded_string text;
    if (auto error = simdjson::padded_string::load(path.string()).get(text)) {
        throw ContentFileError(path.string(), simdjson::error_message(error));
    }
    engine::json::detail::ReadContext ctx{options, {}, {}};
    std::vector<T> read;
    if (!engine::json::detail::ReadDocument(text, read, ctx)) {
        std::string why;
        engine::json::detail::Report(ctx, &why);
        throw ContentFileError(path.string(), why);
    }
    if constexpr (engine::json::detail::IsSmartPointer<T>::value) {
        for (size_t i = 0; i < read.size(); ++i) {
            if (!read[i]) {
                throw ContentFileError(path.string(), "[" + std::to_string(i) + "]: expected an object, found null");
            }
        }
    }
    records = std::move(read);
}

}  // namespace game
