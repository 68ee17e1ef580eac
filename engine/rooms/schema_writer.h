#pragma once
// Writes the primitives of the state encoding (little-endian), for the frames the client sends
// and for building encoded states where a server is not at hand.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SchemaWriter {
public:
    explicit SchemaWriter(std::vector<uint8_t>& out) : out_(out) {}

    SchemaWriter& Byte(uint8_t b) {
        out_.push_back(b);
        return *this;
    }
    // The shortest form, as the server writes it: whole numbers as integers, others as float64.
    SchemaWriter& Number(double value);
    SchemaWriter& String(const std::string& text);
    SchemaWriter& Boolean(bool value) { return Byte(value ? 1 : 0); }

private:
    void Little(uint64_t value, int bytes);
    std::vector<uint8_t>& out_;
};

}  // namespace engine
