/*
 * Reads the encoding's primitives from a byte span through a moving offset. Each read goes through
 * Need first, so truncated input throws SchemaDecodeError instead of reading past the end. Index
 * and Int32 build on Number and narrow its double to whole values in range.
 */
#include "engine/rooms/schema_reader.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace engine {

void SchemaReader::Need(size_t count) const {
    // Seek can put the offset past the end, so that is tested first; otherwise the subtraction
    // would wrap to a huge value. Comparing with the remainder also avoids overflow in offset plus
    // count.
    if (offset_ > bytes_.size() || bytes_.size() - offset_ < count) {
        throw SchemaDecodeError(fmt::format("truncated at byte {} (needs {} more)", offset_, count));
    }
}

uint8_t SchemaReader::Byte() {
    Need(1);
    return bytes_[offset_++];
}

uint8_t SchemaReader::PeekByte() const {
    Need(1);
    return bytes_[offset_];
}

uint64_t SchemaReader::ReadLittle(size_t count) {
    Need(count);
    uint64_t v = 0;
    // Lowest byte first: 0x34 0x12 gives 0x1234. A count above 8 would shift past the width of the
    // result.
    for (size_t i = 0; i < count; ++i) v |= uint64_t(bytes_[offset_ + i]) << (8 * i);
    offset_ += count;
    return v;
}

double SchemaReader::Number() {
    const size_t at = offset_;
    const uint8_t prefix = Byte();
    if (prefix < 0x80) return prefix;
    // One-byte negatives: 0xFF gives 255 - 256 = -1, and 0xE0 gives -32.
    if (prefix >= 0xE0) return int(prefix) - 0x100;
    switch (prefix) {
        case 0xCA: {
            const uint32_t raw = uint32_t(ReadLittle(4));
            float f;
            std::memcpy(&f, &raw, sizeof f);
            return f;
        }
        case 0xCB: {
            const uint64_t raw = ReadLittle(8);
            double d;
            std::memcpy(&d, &raw, sizeof d);
            return d;
        }
        case 0xCC: return double(ReadLittle(1));
        case 0xCD: return double(ReadLittle(2));
        case 0xCE: return double(ReadLittle(4));
        case 0xCF: {
            // As the server composes it: high word times 2^32 plus low word, in doubles.
            const double low = double(ReadLittle(4));
            const double high = double(ReadLittle(4));
            return high * 4294967296.0 + low;
        }
        case 0xD0: return double(int8_t(ReadLittle(1)));
        case 0xD1: return double(int16_t(ReadLittle(2)));
        case 0xD2: return double(int32_t(ReadLittle(4)));
        case 0xD3: {
            const double low = double(ReadLittle(4));
            // Only the high word is signed. With all eight bytes 0xFF, high is -1 and low is
            // 4294967295, so the sum is -1. Results beyond 2^53 may be rounded.
            const double high = double(int32_t(ReadLittle(4)));
            return high * 4294967296.0 + low;
        }
        default: break;
    }
    throw SchemaDecodeError(fmt::format("byte {}: 0x{:02X} is no number prefix", at, prefix));
}

std::string SchemaReader::String() {
    const size_t at = offset_;
    const uint8_t prefix = Byte();
    size_t length = 0;
    if (prefix >= 0xA0 && prefix <= 0xBF) {
        // The low five bits are the length, 0 to 31: 0xA5 announces five bytes.
        length = prefix & 0x1F;
    } else if (prefix == 0xD9) {
        length = size_t(ReadLittle(1));
    } else if (prefix == 0xDA) {
        length = size_t(ReadLittle(2));
    } else if (prefix == 0xDB) {
        length = size_t(ReadLittle(4));
    } else {
        throw SchemaDecodeError(fmt::format("byte {}: 0x{:02X} is no string prefix", at, prefix));
    }
    // Checked before the string is built, so a false length of up to 4 GB allocates nothing.
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
}

uint32_t SchemaReader::Index() {
    const size_t at = offset_;
    const double v = Number();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; the
    // cast below is then exact.
    if (!(v >= 0 && v <= 4294967295.0) || std::floor(v) != v) {
        throw SchemaDecodeError(fmt::format("byte {}: {} is no index", at, v));
    }
    return uint32_t(v);
}

int32_t SchemaReader::Int32() {
    const size_t at = offset_;
    const double v = Number();
    if (!(v >= -2147483648.0 && v <= 2147483647.0) || std::floor(v) != v) {
        throw SchemaDecodeError(fmt::format("byte {}: {} is no 32-bit integer", at, v));
    }
    return int32_t(v);
}

std::optional<uint32_t> SchemaReader::PeekIndexAt(size_t offset) const {
    // A separate reader over the same bytes does the reading, so this one's offset stays put.
    SchemaReader probe(bytes_, offset);
    try {
        return probe.Index();
    } catch (const SchemaDecodeError&) {
        return std::nullopt;
    }
}

}  // namespace engine
