#pragma once
// Shared fixture: a failure hook that records instead of ending the program.
#include "codec/codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

int Failures();
uint8_t LastFailureCode();

class CodecTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Builds a section from a header's fields and a stream.
std::vector<uint8_t> MakeSection(uint8_t lastByteBits, uint16_t dataSize,
                                 const std::vector<uint8_t> &stream);

// Builds a stream from fields given in the order the decoder takes them,
// independently of the encoder.
struct ReadOrderStream {
    std::vector<uint8_t> Bits;
    void Field(int n, uint32_t v);
    void Literals(const std::vector<uint8_t> &bytes);    // operation 0 or 7
    void Copy(uint8_t operNr, uint16_t l, uint16_t off); // 2, 4, 5 (l unused) or 6
    // The section (header and stream); the last byte holds the final bits.
    std::vector<uint8_t> Section(uint16_t dataSize) const;
};

// Test inputs, deterministic for a seed.
std::vector<uint8_t> RandomBytes(size_t n, unsigned seed, int alphabet = 256);
// Rows of shapes in a few colours with some noise, as in graphic sets.
std::vector<uint8_t> PictureLike(size_t n, unsigned seed);
// A level record with random parts, settings and title.
std::vector<uint8_t> LevelLike(unsigned seed);
// A short pattern repeated with occasional changes.
std::vector<uint8_t> Periodic(size_t n, unsigned seed);
