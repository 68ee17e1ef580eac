#pragma once
// Reading of the downloaded content files; kept apart because simdjson is a heavy header.
#include "engine/json/on_demand_reader.h"
#include "model/content_files.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Walks the elements of a JSON array text without parsing them: an element is the text between
// two separators of the array (its brackets and the commas outside strings and nested values),
// without the whitespace around it. It finds the separators 64 bytes at a time, as simdjson's
// first stage does, so the walk costs little beside the parse. An element may still be broken
// or hold more than one value; whoever parses it finds out.
class ContentArrayScanner {
public:
    explicit ContentArrayScanner(std::string_view text);

    // The next element; false at the end of the array or at text that is no sound array.
    bool Next(std::string_view& element);
    // After Next gave false: the array was closed, no element was empty, and only whitespace
    // surrounds it.
    bool clean() const { return clean_; }

private:
    // Loads the next block's separators; false at the end of the text.
    bool LoadBlock();
    bool Finish(bool clean);
    std::string_view Element(size_t end) const;

    std::string_view text_;
    size_t blockStart_ = 0;
    bool blockLoaded_ = false;
    // Brackets and commas outside strings, not yet visited, of the block at blockStart_.
    uint64_t separators_ = 0;
    // Carried from one block to the next: inside a string (all bits), the next byte escaped.
    uint64_t inString_ = 0;
    uint64_t escaped_ = 0;
    int depth_ = 0;
    size_t elementStart_ = 0;
    bool anyElement_ = false;
    bool done_ = false;
    bool clean_ = false;
};

namespace detail {

// Runs of elements up to about this many bytes are parsed as one document.
inline constexpr size_t kContentBatchBytes = 64 * 1024;

// The elements read in batches: each run of elements becomes an array of its own by writing
// brackets over the separators around it for the moment of its parse, so one small parser,
// reused, serves the whole file and its buffers grow to a batch instead of the whole file.
// False at the first problem of any kind, with the text as it was; the caller then reads the
// whole text with the plain reader, whose report of the problem is the one shown.
// `batchBytes` other than the default only for tests and fuzzing.
template <class T>
bool ReadArrayInBatches(simdjson::padded_string& text, std::vector<T>& out, engine::json::ReadOptions options,
                        size_t batchBytes = kContentBatchBytes) {
    namespace od = simdjson::ondemand;
    char* const data = text.data();
    const size_t size = text.size();
    ContentArrayScanner scanner(std::string_view(data, size));
    od::parser parser;
    engine::json::detail::ReadContext ctx{options, {}, {}};
    std::vector<T> read;

    // Reads the elements from `first` to `last` (inclusive, as spans of the text) as one array.
    auto readBatch = [&](std::string_view first, std::string_view last, size_t count) {
        // The separators around the run: '[' or ',' before it, ',' or ']' after it.
        size_t before = static_cast<size_t>(first.data() - data) - 1;
        while (data[before] != '[' && data[before] != ',') --before;
        size_t after = static_cast<size_t>(last.data() - data) + last.size();
        while (data[after] != ']' && data[after] != ',') ++after;
        const char savedBefore = data[before];
        const char savedAfter = data[after];
        data[before] = '[';
        data[after] = ']';
        simdjson::padded_string_view view(data + before, after + 1 - before, size - before + simdjson::SIMDJSON_PADDING);
        bool ok = true;
        od::document document;
        od::array array;
        if (parser.iterate(view).get(document) || document.get_array().get(array)) {
            ok = false;
        } else {
            size_t n = 0;
            for (auto entry : array) {
                od::value value;
                T item{};
                if (entry.get(value) || !engine::json::detail::OnDemandReader::Read(value, item, ctx)) {
                    ok = false;
                    break;
                }
                read.push_back(std::move(item));
                ++n;
            }
            const char* rest = nullptr;
            ok = ok && n == count && document.current_location().get(rest) != simdjson::SUCCESS;
        }
        data[before] = savedBefore;
        data[after] = savedAfter;
        return ok;
    };

    std::string_view element, first, last;
    size_t count = 0;
    while (scanner.Next(element)) {
        if (count == 0) first = element;
        last = element;
        ++count;
        if (static_cast<size_t>(last.data() + last.size() - first.data()) >= batchBytes) {
            if (!readBatch(first, last, count)) return false;
            count = 0;
        }
    }
    if (!scanner.clean()) return false;
    if (count > 0 && !readBatch(first, last, count)) return false;
    out = std::move(read);
    return true;
}

}  // namespace detail

// Fills `records` from the JSON array in the file at `path`, read straight into the records
// (no DOM), batch by batch. Throws ContentFileError naming the file and why when the file cannot be read, is not
// JSON, is not an array of objects of the record's shape, or holds a null entry.
template <class T>
void ReadContentFile(const std::filesystem::path& path, std::vector<T>& records, engine::json::ReadOptions options) {
    // The file is read into simdjson's padded buffer directly: no second copy of the text.
    simdjson::padded_string text;
    if (auto error = simdjson::padded_string::load(path.string()).get(text)) {
        throw ContentFileError(path.string(), simdjson::error_message(error));
    }
    std::vector<T> read;
    if (!detail::ReadArrayInBatches(text, read, options)) {
        read.clear();
        engine::json::detail::ReadContext ctx{options, {}, {}};
        if (!engine::json::detail::ReadDocument(text, read, ctx)) {
            std::string why;
            engine::json::detail::Report(ctx, &why);
            throw ContentFileError(path.string(), why);
        }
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
