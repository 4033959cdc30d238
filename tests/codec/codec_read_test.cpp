// Reading the n-th section of a file of sections.
#include "codec/codec.h"

#include "support/e2e.h"
#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Three PictureLike sections of 500, 1200 and 1900 bytes are encoded once and joined into one file
// image; ReadSection reads each stream into the 4096-byte buffer that CodecState.Stream points at.
class ReadSections : public CodecTest {
  protected:
    TempDir Dir;
    std::vector<Bytes> Datas;
    Bytes File;
    Bytes Stream = Bytes(4096);

    void SetUp() override {
        CodecTest::SetUp();
        for (unsigned i = 0; i < 3; ++i) {
            Datas.push_back(PictureLike(500 + 700 * i, i));
            Bytes section;
            ASSERT_TRUE(EncodeAndProve(Datas.back().data(),
                                       static_cast<uint16_t>(Datas.back().size()), section));
            File.insert(File.end(), section.begin(), section.end());
        }
        CodecState.Stream = Stream.data();
        CodecState.StreamCapacity = static_cast<uint32_t>(Stream.size());
    }

    // Every call writes the same path, replacing the file written before.
    std::string Write(const Bytes &bytes) {
        const std::string path = Dir.File("pack.dat");
        WriteFileBytes(path, bytes);
        return path;
    }
};

// Sections count from 1; the 0xEE byte just past the data shows nothing is written beyond it, and
// the header, source and target stay in CodecState after the read.
TEST_F(ReadSections, DecodesTheNthSectionAndKeepsItsHeader) {
    const std::string path = Write(File);
    for (uint16_t n = 1; n <= 3; ++n) {
        Bytes data(3000, 0xEE);
        ASSERT_TRUE(ReadSection(path, n, data.data(), 3000)) << n;
        const Bytes &want = Datas[n - 1];
        EXPECT_TRUE(std::equal(want.begin(), want.end(), data.begin())) << n;
        EXPECT_EQ(data[want.size()], 0xEE);
        EXPECT_EQ(DataSizeOf(CodecState.Header), want.size());
        EXPECT_EQ(CodecState.Source, path);
        EXPECT_EQ(CodecState.Target, "*Memory*");
    }
    EXPECT_EQ(Failures(), 0);
}

// Section 4 of three, a missing file and an empty file each return false with no failure code and
// no byte written.
TEST_F(ReadSections, MissingFileOrSectionDecodesNothing) {
    const std::string path = Write(File);
    Bytes data(3000, 0xEE);
    EXPECT_FALSE(ReadSection(path, 4, data.data(), 3000));
    EXPECT_FALSE(ReadSection(Dir.File("nothing.dat"), 1, data.data(), 3000));
    EXPECT_FALSE(ReadSection(Write({}), 1, data.data(), 3000));
    EXPECT_EQ(CodecState.CodecError, 0);
    EXPECT_EQ(data, Bytes(3000, 0xEE));
    EXPECT_EQ(Failures(), 0);
}

// Four refusals, one hook call each: a cut last section, a 64-byte stream buffer, a 1000-byte data
// buffer for 1900 bytes, and a first section whose size says 4.
TEST_F(ReadSections, DamagedSectionsAreRefused) {
    Bytes data(3000, 0xEE);
    // The last section cut short: the earlier ones still read.
    Bytes cut(File.begin(), File.end() - 5);
    const std::string path = Write(cut);
    EXPECT_TRUE(ReadSection(path, 2, data.data(), 3000));
    EXPECT_FALSE(ReadSection(path, 3, data.data(), 3000));
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);

    // A section larger than the caller's stream buffer is not read into it.
    Bytes small(64);
    CodecState.Stream = small.data();
    CodecState.StreamCapacity = 64;
    EXPECT_FALSE(ReadSection(Write(File), 1, data.data(), 3000));
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);
    // The full buffer is put back for the reads below.
    CodecState.Stream = Stream.data();
    CodecState.StreamCapacity = static_cast<uint32_t>(Stream.size());

    // Data larger than the caller's data buffer.
    EXPECT_FALSE(ReadSection(Write(File), 3, data.data(), 1000));
    EXPECT_EQ(CodecState.CodecError, CodecPutDByteOutOfBounds);

    // A first section whose size is below its header: the second cannot be found.
    Bytes broken = File;
    // Bytes 8 and 9 hold the section size, which is how the next section is found.
    broken[8] = 0;
    broken[9] = 4;
    EXPECT_FALSE(ReadSection(Write(broken), 2, data.data(), 3000));
    EXPECT_EQ(CodecState.CodecError, CodecPointersCrossing);
    EXPECT_EQ(Failures(), 4);
}

} // namespace
