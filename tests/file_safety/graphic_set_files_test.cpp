// The graphic set's files are read whole within their limits, and the loader
// gives the same set from memory as from the files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <vector>

#include "codec/codec.h"
#include "gfx/graphic_set.h"
#include "platform/whole_file.h"
#include "safety_support.h"

namespace {

// Installed as FailureHook during each test, so a failing load calls only this empty function;
// TearDown puts the saved hook back.
void IgnoreFailure() {}

class GraphicSetFiles : public testing::Test {
  protected:
    TempDir Dir;
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Work = std::vector<uint8_t>(ImageStoreBytes);
    // The working directory before SetUp, restored in TearDown.
    char Saved[4096] = {};
    CodecHook Failure = nullptr;
    void SetUp() override {
        WriteSampleData(Dir.Path());
        ASSERT_NE(getcwd(Saved, sizeof Saved), nullptr);
        // The loader and the file reads below use bare names, so the sample files are reached from
        // the current directory.
        ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
        Failure = FailureHook;
        FailureHook = IgnoreFailure;
    }
    void TearDown() override {
        FailureHook = Failure;
        ASSERT_EQ(chdir(Saved), 0);
    }
    bool Load(int n) { return LoadGraphicSet(n, Terrain.data(), Objects.data(), Work.data()); }
};

TEST_F(GraphicSetFiles, FromMemoryAsFromTheFiles) {
    for (int n : {0, 1}) {
        // The stores are also the stream buffers: start both loads alike.
        std::fill(Terrain.begin(), Terrain.end(), 0);
        std::fill(Objects.begin(), Objects.end(), 0);
        ASSERT_TRUE(Load(n)) << n;
        const std::vector<uint8_t> terrain = Terrain, objects = Objects;
        // GroundData is a global the loader fills; it is saved here and then zeroed, so the byte
        // loader must produce it again.
        const std::vector<uint8_t> ground(GroundData, GroundData + GroundDataBytes);
        std::fill(Terrain.begin(), Terrain.end(), 0);
        std::fill(Objects.begin(), Objects.end(), 0);
        std::memset(GroundData, 0, GroundDataBytes);
        const auto groundFile = ReadFileBytes("ground" + std::to_string(n) + "o.dat");
        // Set 0's images come from vgagr0.dat and set 1's from ground1.dat; the name is passed to
        // the byte loader as well.
        const std::string imageName = n == 0 ? "vgagr0.dat" : "ground1.dat";
        const auto image = ReadFileBytes(imageName);
        ASSERT_TRUE(LoadGraphicSetBytes(groundFile.data(), groundFile.size(), image.data(),
                                        image.size(), imageName, Terrain.data(), Objects.data(),
                                        Work.data()))
            << n;
        EXPECT_EQ(Terrain, terrain) << n;
        EXPECT_EQ(Objects, objects) << n;
        EXPECT_EQ(std::vector<uint8_t>(GroundData, GroundData + GroundDataBytes), ground) << n;
    }
}

TEST_F(GraphicSetFiles, FilesThatAreNoGraphicFilesLeaveTheLoadedSet) {
    ASSERT_TRUE(Load(1));
    const std::vector<uint8_t> ground(GroundData, GroundData + GroundDataBytes);
    // An image file beyond its largest sensible size, then one that is a pipe.
    std::vector<uint8_t> image = ReadFileBytes("vgagr0.dat");
    // One byte over GraphicFileMaxBytes, the added bytes zero.
    image.resize(GraphicFileMaxBytes + 1);
    WriteFileBytes("vgagr0.dat", image);
    EXPECT_FALSE(Load(0));
    // The refusal is not reported as a codec error.
    EXPECT_EQ(CodecState.CodecError, CodecOk);
    std::remove("vgagr0.dat");
    PlantFifo(Dir.File("vgagr0.dat"));
    // A pipe of the image's name does not count as a present set, and loading it fails too.
    EXPECT_FALSE(GraphicSetPresent(0));
    EXPECT_FALSE(Load(0));
    // Both refused loads left set 1's ground data untouched.
    EXPECT_EQ(std::vector<uint8_t>(GroundData, GroundData + GroundDataBytes), ground);
}

} // namespace
