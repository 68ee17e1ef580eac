/*
 * Appends numbers and strings to the caller's byte vector, each as a prefix that tells the reader
 * kind and width, then the payload low byte first; small integers and short string lengths fit
 * inside the prefix byte itself.
 */
#include "engine/rooms/schema_writer.h"

#include <cmath>
#include <cstring>

namespace engine {

void SchemaWriter::Little(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

SchemaWriter& SchemaWriter::Number(double value) {
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) value = value > 0 ? 9007199254740991.0 : -9007199254740991.0;
    // Fractions and whole numbers beyond 2^53 - 1 go out as raw float64 bits; what remains fits
    // int64_t, so the cast below is exact.
    if (std::floor(value) != value || std::fabs(value) > 9007199254740991.0) {
        uint64_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        Byte(0xCB);
        Little(raw, 8);
        return *this;
    }
    const int64_t v = static_cast<int64_t>(value);
    auto prefixed = [this](uint8_t prefix, int64_t n, int bytes) -> SchemaWriter& {
        Byte(prefix);
        Little(static_cast<uint64_t>(n), bytes);
        return *this;
    };
    if (v >= 0) {
        if (v < 0x80) return Byte(static_cast<uint8_t>(v));
        if (v < 0x100) return prefixed(0xCC, v, 1);
        if (v < 0x10000) return prefixed(0xCD, v, 2);
        if (v < 0x100000000LL) return prefixed(0xCE, v, 4);
        return prefixed(0xCF, v, 8);
    }
    // -1 becomes 0xFF and -32 becomes 0xE0.
    if (v >= -0x20) return Byte(static_cast<uint8_t>(0xE0 | (v + 0x20)));
    // Little keeps the low two's-complement bytes, so -100 becomes 0xD0 0x9C.
    if (v >= -0x80) return prefixed(0xD0, v, 1);
    if (v >= -0x8000) return prefixed(0xD1, v, 2);
    if (v >= -0x80000000LL) return prefixed(0xD2, v, 4);
    return prefixed(0xD3, v, 8);
}

SchemaWriter& SchemaWriter::String(const std::string& text) {
    const size_t n = text.size();
    // The length counts bytes, not characters.
    if (n < 0x20) {
        Byte(static_cast<uint8_t>(0xA0 | n));
    } else if (n < 0x100) {
        Byte(0xD9);
        Little(n, 1);
    } else if (n < 0x10000) {
        Byte(0xDA);
        Little(n, 2);
    } else {
        Byte(0xDB);
        Little(n, 4);
    }
    out_.insert(out_.end(), text.begin(), text.end());
    return *this;
}

}  // namespace engine
