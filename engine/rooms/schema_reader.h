#pragma once
// Primitives of the framework's state encoding. The prefixes are MessagePack's, but multi-byte
// values are little-endian, so no MessagePack library reads them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace engine {

// Malformed input: truncated, an unknown prefix, or a structure the declared classes cannot hold.
class SchemaDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SchemaReader {
public:
    explicit SchemaReader(std::span<const uint8_t> bytes, size_t offset = 0) : bytes_(bytes), offset_(offset) {}

    bool AtEnd() const { return offset_ >= bytes_.size(); }
    size_t Offset() const { return offset_; }
    size_t Size() const { return bytes_.size(); }
    void Seek(size_t offset) { offset_ = offset; }
    std::span<const uint8_t> Rest() const { return bytes_.subspan(offset_ < bytes_.size() ? offset_ : bytes_.size()); }

    uint8_t Byte();
    uint8_t PeekByte() const;
    double Number();
    std::string String();
    bool Boolean() { return Byte() != 0; }
    // A number that must be a non-negative whole value that fits 32 bits (reference ids, indexes).
    uint32_t Index();
    // A number that must be a whole value within 32-bit signed range (codes).
    int32_t Int32();

    static bool IsNumberPrefix(uint8_t prefix) { return prefix < 0x80 || (prefix >= 0xCA && prefix <= 0xD3) || prefix >= 0xE0; }
    static bool IsStringPrefix(uint8_t prefix) { return (prefix >= 0xA0 && prefix <= 0xBF) || (prefix >= 0xD9 && prefix <= 0xDB); }
    // The index at `offset` without moving or throwing; none when malformed or truncated.
    std::optional<uint32_t> PeekIndexAt(size_t offset) const;

private:
    void Need(size_t count) const;
    uint64_t ReadLittle(size_t count);

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

}  // namespace engine
