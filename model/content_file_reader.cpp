/*
 * Cuts the text of a JSON array into its elements with bit masks instead of a parser. LoadBlock
 * turns 64 bytes into one mask of the brackets and commas outside strings, and Next takes its bits
 * from the lowest up, counting depth to tell the array's own separators from nested ones. String
 * and escape state passes from block to block, so blocks must be loaded in order. Elements are
 * views into the given text, which must outlive them, and may span several blocks.
 */
#include "model/content_file_reader.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

namespace {

constexpr size_t kBlock = 64;

bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool AllWhitespace(std::string_view text) {
    for (char c : text) {
        if (!IsWhitespace(c)) return false;
    }
    return true;
}

// One bit per byte of a 64-byte block.
struct BlockBits {
    uint64_t quote = 0;
    uint64_t backslash = 0;
    uint64_t open = 0;
    uint64_t close = 0;
    uint64_t comma = 0;
};

#if defined(__SSE2__)
uint64_t Matches(const __m128i chunks[4], char c) {
    const __m128i wanted = _mm_set1_epi8(c);
    uint64_t bits = 0;
    // Each chunk fills 16 bits of the result: byte 3 of chunk 2 lands on bit 16 * 2 + 3 = 35.
    for (int i = 0; i < 4; ++i) {
        const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunks[i], wanted)));
        bits |= static_cast<uint64_t>(mask) << (16 * i);
    }
    return bits;
}

BlockBits Classify(const char* block) {
    __m128i chunks[4];
    for (int i = 0; i < 4; ++i) chunks[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
    return {Matches(chunks, '"'), Matches(chunks, '\\'), Matches(chunks, '{') | Matches(chunks, '['),
            Matches(chunks, '}') | Matches(chunks, ']'), Matches(chunks, ',')};
}
#else
BlockBits Classify(const char* block) {
    BlockBits bits;
    for (size_t i = 0; i < kBlock; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        switch (block[i]) {
            case '"': bits.quote |= bit; break;
            case '\\': bits.backslash |= bit; break;
            case '{': case '[': bits.open |= bit; break;
            case '}': case ']': bits.close |= bit; break;
            case ',': bits.comma |= bit; break;
            default: break;
        }
    }
    return bits;
}
#endif

// The bytes escaped by a backslash (the byte after each odd run of backslashes), carrying an
// escape that crosses into the next block.
uint64_t EscapedBytes(uint64_t backslash, uint64_t& nextEscaped) {
    constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;
    // Without backslashes only an escape carried in from the block before can be left.
    if (backslash == 0) {
        const uint64_t escaped = nextEscaped;
        nextEscaped = 0;
        return escaped;
    }
    const uint64_t potential = backslash & ~nextEscaped;
    // The subtraction borrows through each run and so marks alternate bytes. Three backslashes at
    // bits 0 to 2 (0111) give codes 1101 and escaped 1010: the second backslash and the byte after
    // the run.
    const uint64_t codes = (((potential << 1) | kOddBits) - potential) ^ kOddBits;
    const uint64_t escaped = codes ^ (backslash | nextEscaped);
    // An escaping backslash in byte 63 acts on the first byte of the next block.
    nextEscaped = (codes & backslash) >> 63;
    return escaped;
}

// Each bit becomes the parity of the bits at and below it: from an opening quote up to the
// closing one.
uint64_t PrefixXor(uint64_t bits) {
    // Doubling shifts reach all 64 bits in six steps. Quotes at bits 2 and 5 (100100) become bits
    // 2 to 4 (011100): the opening quote is inside, the closing one outside.
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

}  // namespace

ContentArrayScanner::ContentArrayScanner(std::string_view text) : text_(text) {}

bool ContentArrayScanner::LoadBlock() {
    if (blockLoaded_) blockStart_ += kBlock;
    blockLoaded_ = true;
    if (blockStart_ >= text_.size()) return false;
    BlockBits bits;
    if (text_.size() - blockStart_ >= kBlock) {
        bits = Classify(text_.data() + blockStart_);
    } else {
        // The last, short block: the rest of it reads as spaces.
        char tail[kBlock];
        // Spaces add no separators, and the copy keeps Classify from reading past the text.
        std::memset(tail, ' ', kBlock);
        std::memcpy(tail, text_.data() + blockStart_, text_.size() - blockStart_);
        bits = Classify(tail);
    }
    const uint64_t quotes = bits.quote & ~EscapedBytes(bits.backslash, escaped_);
    // If the last block ended inside a string, inString_ is all ones and flips the whole mask.
    const uint64_t inString = PrefixXor(quotes) ^ inString_;
    // The signed shift spreads bit 63 over the word: all ones when the string goes on, else zero.
    inString_ = static_cast<uint64_t>(static_cast<int64_t>(inString) >> 63);
    separators_ = (bits.open | bits.close | bits.comma) & ~inString;
    return true;
}

std::string_view ContentArrayScanner::Element(size_t end) const {
    size_t begin = elementStart_;
    while (begin < end && IsWhitespace(text_[begin])) ++begin;
    while (end > begin && IsWhitespace(text_[end - 1])) --end;
    return text_.substr(begin, end - begin);
}

bool ContentArrayScanner::Finish(bool clean) {
    done_ = true;
    clean_ = clean;
    return false;
}

bool ContentArrayScanner::Next(std::string_view& element) {
    if (done_) return false;
    while (true) {
        while (separators_ == 0) {
            if (!LoadBlock()) return Finish(false);
        }
        const size_t pos = blockStart_ + static_cast<size_t>(std::countr_zero(separators_));
        // Clears the lowest set bit, the separator just taken.
        separators_ &= separators_ - 1;
        const char c = text_[pos];
        if (depth_ == 0) {
            // Only whitespace comes before the array.
            if (c != '[' || !AllWhitespace(text_.substr(0, pos))) return Finish(false);
            depth_ = 1;
            elementStart_ = pos + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth_;
            continue;
        }
        if (c == ',' && depth_ > 1) continue;
        // A closing bracket lowers the depth first. In [[1,2],3] the inner comma is skipped at
        // depth 2, the inner bracket returns to depth 1, and the next comma ends the element
        // [1,2].
        if (c != ',' && --depth_ > 0) continue;
        // A separator of the array itself: a comma, or the bracket that closes it.
        element = Element(pos);
        elementStart_ = pos + 1;
        if (c == ',') {
            if (element.empty()) return Finish(false);
            anyElement_ = true;
            return true;
        }
        if (c != ']') return Finish(false);
        const bool tailClean = AllWhitespace(text_.substr(pos + 1));
        // Nothing before the bracket is right for [] but not for [1,], where anyElement_ is
        // already set.
        if (element.empty()) return Finish(tailClean && !anyElement_);
        // The last element; the call after this one ends the walk.
        anyElement_ = true;
        done_ = true;
        clean_ = tailClean;
        return true;
    }
}

}  // namespace game
