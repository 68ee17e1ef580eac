#pragma once
#include <stdexcept>
#include <string>

namespace game {

// The content files the start-up downloads into the app's data folder, by file name.
struct ContentFileNames {
    static constexpr const char* ItemsFileName = "items.json";
    static constexpr const char* PricesFileName = "server-item-prices.json";
    static constexpr const char* MonstersFileName = "monsters.json";
    static constexpr const char* SpellsFileName = "spells.json";
};

// A content file that exists but does not hold what it should: not JSON, or not of its shape.
class ContentFileError : public std::runtime_error {
public:
    ContentFileError(std::string file, std::string why)
        : std::runtime_error("Cannot read the content file " + file + ": " + why),
          file_(std::move(file)),
          why_(std::move(why)) {}

    const std::string& file() const { return file_; }
    const std::string& why() const { return why_; }

private:
    std::string file_;
    std::string why_;
};

}  // namespace game
