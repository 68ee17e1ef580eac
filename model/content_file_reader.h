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

// Walks the elements of a JSON array text without parsing them: an element is a balanced run of
// brackets (strings skipped), a string, or a scalar up to the next ',' or ']'. It accepts only
// whitespace, ',' and ']' between elements; anything else ends the walk as not clean.
class ContentArrayScanner {
public:
    explicit ContentArrayScanner(std::string_view text);

    // The next element; false at the end of the array or at text that is no sound array.
    bool Next(std::string_view& element);
    // After Next gave false: the array was closed and only whitespace follows it.
    bool clean() const { return clean_; }

private:
    void SkipWhitespace();
    bool ScanElement(std::string_view& element);
    bool SkipString();

    std::string_view text_;
    size_t pos_ = 0;
    bool first_ = true;
    bool done_ = false;
    bool clean_ = false;
};

namespace detail {

// The elements read one by one as documents of their own, with one small parser reused, so the
// parser's buffers grow to the largest element instead of the whole file. False at the first
// problem of any kind; the caller then reads the whole text again with the plain reader, whose
// report of the problem is the one shown.
template <class T>
bool ReadArrayByElement(const simdjson::padded_string& text, std::vector<T>& out, engine::json::ReadOptions options) {
    namespace od = simdjson::ondemand;
    std::string_view whole(text.data(), text.size());
    ContentArrayScanner scanner(whole);
    od::parser parser;
    engine::json::detail::ReadContext ctx{options, {}, {}};
    std::vector<T> read;
    std::string_view element;
    while (scanner.Next(element)) {
        // The bytes after the element are readable to the end of the padded file.
        const size_t capacity = static_cast<size_t>(whole.data() + whole.size() - element.data()) + simdjson::SIMDJSON_PADDING;
        simdjson::padded_string_view view(element.data(), element.size(), capacity);
        T item{};
        if (element.front() == '{' || element.front() == '[') {
            od::document document;
            od::value value;
            if (parser.iterate(view).get(document) || document.get_value().get(value)) return false;
            if (!engine::json::detail::OnDemandReader::Read(value, item, ctx)) return false;
        } else if (!engine::json::detail::ReadDocument(view, item, ctx)) {
            return false;
        }
        read.push_back(std::move(item));
    }
    if (!scanner.clean()) return false;
    out = std::move(read);
    return true;
}

}  // namespace detail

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
    std::vector<T> read;
    if (!detail::ReadArrayByElement(text, read, options)) {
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
