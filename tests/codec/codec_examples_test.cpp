// The codec against hand-checked sections: every byte of header and stream.
#include "codec/codec.h"

#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Built from the characters only, without the terminating zero.
Bytes Text(const char *s) {
    return Bytes(s, s + std::char_traits<char>::length(s));
}

struct ExampleCase {
    const char *Name;
    Bytes Data;
    Bytes Section;
};

class CodecExample : public CodecTest, public testing::WithParamInterface<ExampleCase> {};

// The section must match byte for byte and decode back with no hook call.
TEST_P(CodecExample, EncodesToTheExactSectionAndDecodesBack) {
    const ExampleCase &c = GetParam();
    Bytes section;
    ASSERT_TRUE(EncodeAndProve(c.Data.data(), static_cast<uint16_t>(c.Data.size()), section));
    EXPECT_EQ(section, c.Section);
    Bytes back;
    ASSERT_TRUE(DecodeSectionBytes(c.Section.data(), c.Section.size(), back));
    EXPECT_EQ(back, c.Data);
    // An intact stream leaves the checksum accumulator at 0.
    EXPECT_EQ(CodecState.Accumulator, 0);
    EXPECT_EQ(Failures(), 0);
}

// abc is the three-literal section the decoder tests also build bit by bit; the other two are
// repeated data, so their exact bytes fix how the encoder handles repeats.
INSTANTIATE_TEST_SUITE_P(
    Worked, CodecExample,
    testing::Values(
        ExampleCase{
            "abc", Text("abc"), {0x05, 0x0E, 0, 0, 0, 3, 0, 0, 0, 0x0E, 0x86, 0x46, 0xC6, 0x08}},
        ExampleCase{"abcabc",
                    Text("abcabc"),
                    {0x07, 0x28, 0, 0, 0, 6, 0, 0, 0, 0x10, 0x40, 0xB1, 0xA1, 0x91, 0xB1, 0x58}},
        ExampleCase{
            "aaaaaaaa",
            Text("aaaaaaaa"),
            {0x03, 0xC7, 0, 0, 0, 8, 0, 0, 0, 0x11, 0xC0, 0x14, 0x0A, 0x1A, 0x1A, 0x19, 0x00}}),
    [](const testing::TestParamInfo<ExampleCase> &info) { return std::string(info.param.Name); });

} // namespace
