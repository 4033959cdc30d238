// Our own sample sets and levels, made by dravoli-assets, loaded and drawn
// as the editor would; and dravoli-render run end to end on them.
#include <filesystem>
#include <set>

#include "codec/codec.h"
#include "gfx_fixture.h"
#include "level/playability.h"
#include "support/e2e.h"

namespace {

// Does nothing when called. SetUp installs it as FailureHook, so a failure report from the code
// under test does not reach whatever else the hook would run.
void IgnoreFailure() {}

class SamplesTest : public ::testing::Test {
  protected:
    // Shared by every test in the suite. SetUpTestSuite creates it once with the output of
    // dravoli-assets, and TearDownTestSuite deletes it.
    static TempDir *Dir;
    // Captured when the fixture is built, before SetUp moves into Dir. TearDown goes back to it so
    // later suites keep their own working directory.
    std::filesystem::path Previous = std::filesystem::current_path();
    // Zeroed stores handed to LoadGraphicSet in the order terrain, objects, work; every test
    // reuses the same three.
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Work = std::vector<uint8_t>(ImageStoreBytes, 0);

    static void SetUpTestSuite() {
        Dir = new TempDir;
        // Dir is both the tool's argument and its working directory. An ASSERT in a static set-up
        // returns only from this function, so a failed run shows its stderr here.
        const RunResult r = RunTool("dravoli-assets", {Dir->Path()}, Dir->Path());
        ASSERT_EQ(0, r.ExitCode) << r.Err;
    }
    static void TearDownTestSuite() {
        delete Dir;
        Dir = nullptr;
    }
    void SetUp() override {
        // Graphic sets and levels are later named by bare file names, so they are looked up in
        // Dir.
        std::filesystem::current_path(Dir->Path());
        FailureHook = IgnoreFailure;
        ProgressHook = nullptr;
    }
    void TearDown() override { std::filesystem::current_path(Previous); }

    // Splits level000.dat into its sections and decodes each one. A section's size is the
    // big-endian 16-bit value at bytes 8 and 9 of its header, and it counts the header, because
    // `at` advances by it. Bytes 0x03 and 0x10 give 784. The walk stops once fewer than
    // SectionHeaderBytes remain, and the last check requires that no bytes are left over.
    std::vector<std::vector<uint8_t>> PackLevels() {
        const std::vector<uint8_t> pack = ReadFileBytes(Dir->File("level000.dat"));
        std::vector<std::vector<uint8_t>> levels;
        size_t at = 0;
        while (pack.size() - at >= SectionHeaderBytes) {
            const size_t size = static_cast<size_t>(pack[at + 8]) << 8 | pack[at + 9];
            EXPECT_LE(at + size, pack.size());
            std::vector<uint8_t> level;
            EXPECT_TRUE(DecodeSectionBytes(pack.data() + at, size, level));
            levels.push_back(level);
            at += size;
        }
        EXPECT_EQ(pack.size(), at);
        return levels;
    }
};
TempDir *SamplesTest::Dir = nullptr;

TEST_F(SamplesTest, BothSetsLoadWithEnoughPiecesAndAnimatedObjects) {
    EXPECT_EQ(1056u, ReadFileBytes(Dir->File("ground0o.dat")).size());
    EXPECT_EQ(1040u, ReadFileBytes(Dir->File("ground1o.dat")).size());
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("set " + std::to_string(n));
        ASSERT_TRUE(GraphicSetPresent(n));
        ASSERT_TRUE(LoadGraphicSet(n, Terrain.data(), Objects.data(), Work.data()));
        // Set 0 must load with GroundVariant 16 and set 1 with 0.
        EXPECT_EQ(n == 0 ? 16 : 0, GroundVariant);
        int pieces = 0, wide = 0, narrow = 0, tall = 0;
        for (int i = 0; i < TerrainDescriptorCount; ++i) {
            // A descriptor slot that is not in use must be all zero in GroundData.
            if (!TerrainDescriptorValid(i)) {
                for (int k = 0; k < TerrainDescriptorBytes; ++k)
                    EXPECT_EQ(0, GroundData[TerrainDescriptorOffset(i) + k]) << "piece " << i;
                continue;
            }
            ++pieces;
            // A width of exactly 16 counts as narrow and a width of 64 as wide; a piece can count
            // towards both wide and tall.
            wide += TerrainWidth(i) >= 64;
            narrow += TerrainWidth(i) <= 16;
            tall += TerrainHeight(i) >= 48;
            // Every piece has visible pixels once converted.
            std::vector<uint8_t> preview(TerrainWidth(i) * TerrainHeight(i), 0);
            ExtractPiecePreview(preview.data(), Terrain.data(), i);
            EXPECT_GT(std::count_if(preview.begin(), preview.end(), [](uint8_t v) { return v; }),
                      0);
        }
        EXPECT_GE(pieces, 20);
        EXPECT_GE(wide, 4);
        EXPECT_GE(narrow, 3);
        EXPECT_GE(tall, 3);
        int objects = 0;
        for (int i = 0; i < ObjectDescriptorCount; ++i) {
            if (!ObjectDescriptorValid(i)) continue;
            ++objects;
            EXPECT_GE(ObjectFrameCount(i), 2) << "object " << i;
            // Some frame differs from the first: it is an animation.
            std::vector<uint8_t> first(ObjectWidth(i) * ObjectHeight(i)), other = first;
            ExtractObjectPreview(first.data(), Objects.data(), 0, i);
            bool moves = false;
            for (int f = 1; f < ObjectFrameCount(i) && !moves; ++f) {
                ExtractObjectPreview(other.data(), Objects.data(), f, i);
                moves = first != other;
            }
            EXPECT_TRUE(moves) << "object " << i;
        }
        EXPECT_GE(objects, 8);
        // Slot 15 must stay unused in both sets.
        EXPECT_FALSE(ObjectDescriptorValid(15));
    }
}

TEST_F(SamplesTest, PackLevelsUseBothSetsAndEveryDrawingRule) {
    const std::vector<std::vector<uint8_t>> levels = PackLevels();
    ASSERT_GE(levels.size(), 4u);
    std::set<std::string> titles;
    std::set<int> sets;
    uint8_t terrainFlags = 0, objectFlags = 0;
    int steel = 0;
    for (const std::vector<uint8_t> &bytes : levels) {
        // The readers below and RenderLevel work on the global LevelImage, so each decoded level
        // is copied into it before it is inspected.
        ASSERT_EQ(static_cast<size_t>(LevelImageBytes), bytes.size());
        std::memcpy(LevelImage.Bytes, bytes.data(), LevelImageBytes);
        EXPECT_EQ(0x01, bytes[30]);
        EXPECT_EQ(0x05, bytes[31]);
        // The title runs from OffsetTitle to the end of the image. Collecting titles in a set lets
        // the last checks require that they are all different.
        titles.insert(std::string(bytes.begin() + OffsetTitle, bytes.end()));
        // Only the byte after OffsetGraphicSetNumber is read as the set number.
        const int set = bytes[OffsetGraphicSetNumber + 1];
        sets.insert(set);
        ASSERT_TRUE(LoadGraphicSet(set, Terrain.data(), Objects.data(), Work.data()));
        bool entrance = false, exit = false;
        // Flags are OR-ed across every level. The checks at the end require the union to be
        // exactly the three named flags, no more and no fewer.
        for (int i = 0; i < TerrainCount(LevelImage); ++i) {
            const TerrainEntry t = ReadTerrainEntry(LevelImage, i);
            EXPECT_TRUE(TerrainDescriptorValid(t.PieceNumber)) << "piece " << i;
            terrainFlags |= t.Flags;
        }
        for (int i = 0; i < ObjectSlots; ++i) {
            if (!ObjectSlotUsed(LevelImage, i)) continue;
            const ObjectEntry o = ReadObjectEntry(LevelImage, i);
            EXPECT_TRUE(ObjectDescriptorValid(o.ObjectNumber)) << "object " << i;
            objectFlags |= o.Flags;
            // Object number 0 counts as the exit and number 1 as the entrance. Each level needs at
            // least one of each.
            exit |= o.ObjectNumber == 0;
            entrance |= o.ObjectNumber == 1;
        }
        for (int i = 0; i < SteelSlots; ++i)
            steel += SteelSlotUsed(LevelImage, i);
        EXPECT_TRUE(entrance && exit);
        // The exit's descriptor says it is one, so the level check finds the way out.
        EXPECT_EQ(FindPlayProblems(LevelImage).Problems, 0) << "level " << sets.size();
        // Every view of the level shows something.
        std::vector<uint8_t> picture(RenderBytes);
        // Views start 320 apart. The last one, 1264, ends at 1264 + 320 = 1584, the right edge
        // that the whole-level picture in the next test shows.
        for (int view : {0, 320, 640, 960, 1264}) {
            RenderLevel(static_cast<int16_t>(view), Terrain.data(), Objects.data(), picture.data(),
                        0x2F);
            // More than a tenth of the picture's bytes must be non-zero.
            EXPECT_GT(std::count_if(picture.begin(), picture.end(), [](uint8_t v) { return v; }),
                      RenderBytes / 10)
                << "view " << view;
        }
    }
    EXPECT_EQ(levels.size(), titles.size());
    EXPECT_EQ((std::set<int>{0, 1}), sets);
    EXPECT_EQ(NoOverwrite | UpsideDown | BlackArea, terrainFlags);
    EXPECT_EQ(NoOverwrite | UpsideDown | OnTerrainOnly, objectFlags);
    EXPECT_GT(steel, 0);
    EXPECT_EQ(static_cast<size_t>(LevelImageBytes), ReadFileBytes(Dir->File("sample.lvl")).size());
}

TEST_F(SamplesTest, RenderToolDrawsWholeLevelsAndViews) {
    const TempDir out;
    // The ":2" suffix picks section 2 of the pack, drawn whole: 1584 by 160.
    RunResult r =
        RunTool("dravoli-render",
                {"--dir", Dir->Path(), Dir->File("level000.dat") + ":2", out.File("whole.png")},
                out.Path());
    ASSERT_EQ(0, r.ExitCode) << r.Err;
    const RgbImage whole = LoadPng(out.File("whole.png"));
    ASSERT_TRUE(whole.Ok);
    EXPECT_EQ(1584, whole.Width);
    EXPECT_EQ(160, whole.Height);

    r = RunTool("dravoli-render",
                {"--dir", Dir->Path(), "--view", "632", "--flags", "2F", Dir->File("sample.lvl"),
                 out.File("view.png")},
                out.Path());
    ASSERT_EQ(0, r.ExitCode) << r.Err;
    const RgbImage view = LoadPng(out.File("view.png"));
    ASSERT_TRUE(view.Ok);
    EXPECT_EQ(320, view.Width);
    EXPECT_EQ(160, view.Height);

    r = RunTool("dravoli-render",
                {"--dir", Dir->Path(), "--view", "632", "--flags", "2F", "--scale", "2",
                 Dir->File("sample.lvl"), out.File("big.png")},
                out.Path());
    ASSERT_EQ(0, r.ExitCode) << r.Err;
    const RgbImage big = LoadPng(out.File("big.png"));
    ASSERT_TRUE(big.Ok);
    EXPECT_EQ(640, big.Width);
    EXPECT_EQ(320, big.Height);
    // Samples every 7th row and every 5th column. At scale 2, view pixel (x, y) must match big
    // pixel (2x+1, 2y+1), the lower right of its 2 by 2 block. For example, (5, 7) maps to (11,
    // 15).
    for (int y = 0; y < 160; y += 7)
        for (int x = 0; x < 320; x += 5)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(view.Rgb[(y * 320 + x) * 3 + k],
                          big.Rgb[((2 * y + 1) * 640 + 2 * x + 1) * 3 + k]);

    // The same view drawn here, through the set's palette, matches pixel for pixel.
    std::memcpy(LevelImage.Bytes, ReadFileBytes(Dir->File("sample.lvl")).data(), LevelImageBytes);
    // Byte 27 of the level image is taken as the graphic set number; RenderToolRefusesBadInput
    // changes the same byte to point at set 7.
    ASSERT_TRUE(LoadGraphicSet(LevelImage.Bytes[27], Terrain.data(), Objects.data(), Work.data()));
    std::vector<uint8_t> picture(RenderBytes);
    RenderLevel(632, Terrain.data(), Objects.data(), picture.data(), 0x2F);
    int steel = 0;
    for (int i = 0; i < RenderBytes; ++i) {
        const uint8_t *px = &view.Rgb[i * 3];
        // Pixels of the steel pattern become pure red (211, 0, 0) in the PNG instead of a palette
        // colour.
        if (picture[i] == SteelPatternColour) {
            ++steel;
            EXPECT_EQ(211, px[0]);
            EXPECT_EQ(0, px[1] + px[2]);
            continue;
        }
        // Indices below 8 come from the standard palette and the rest from the custom one. Index
        // 10, for instance, reads from CustomPaletteOffset() + 6.
        const int base = picture[i] < 8 ? StandardPaletteOffset() + 3 * picture[i]
                                        : CustomPaletteOffset() + 3 * (picture[i] - 8);
        for (int k = 0; k < 3; ++k) {
            const int v = GroundData[base + k];
            // Each 6-bit component is widened to 8 bits by shifting left by 2 and copying its top
            // two bits into the bottom. For example, 63 becomes 252 | 3 = 255, and 60 becomes 243.
            ASSERT_EQ((v << 2) | (v >> 4), px[k]) << "pixel " << i;
        }
    }
    EXPECT_GT(steel, 0);
}

TEST_F(SamplesTest, RenderToolDrawsASheetOfTheSet) {
    const TempDir out;
    const RunResult r = RunTool(
        "dravoli-render", {"--dir", Dir->Path(), "--set", "11", out.File("sheet.png")}, out.Path());
    ASSERT_EQ(0, r.ExitCode) << r.Err;
    const RgbImage sheet = LoadPng(out.File("sheet.png"));
    ASSERT_TRUE(sheet.Ok);
    EXPECT_EQ(640, sheet.Width);
    // The sheet is two views wide and must be taller than one view.
    EXPECT_GT(sheet.Height, 160);
    // The castle set's snow white (60, 61, 63) appears: set 11 is set 1.
    bool snow = false;
    // Stops at the first matching triple. (243, 247, 255) is (60, 61, 63) widened as in the
    // previous test: 60 gives 243, 61 gives 247, and 63 gives 255.
    for (size_t i = 0; i + 2 < sheet.Rgb.size() && !snow; i += 3)
        snow = sheet.Rgb[i] == 243 && sheet.Rgb[i + 1] == 247 && sheet.Rgb[i + 2] == 255;
    EXPECT_TRUE(snow);
}

TEST_F(SamplesTest, RenderToolRefusesBadInput) {
    const TempDir out;
    // A level far too short, and a copy of sample.lvl whose set byte names set 7.
    WriteFileBytes(out.File("short.lvl"), std::vector<uint8_t>(100, 0));
    std::vector<uint8_t> level = ReadFileBytes(Dir->File("sample.lvl"));
    level[27] = 7;
    WriteFileBytes(out.File("set7.lvl"), level);
    const std::string png = out.File("x.png");
    // Each list is a command line the tool must refuse. Every one must exit with 1, write to
    // stderr, and leave x.png uncreated, including the cases that name no output or a different
    // one.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {Dir->File("sample.lvl")},
        {out.File("missing.lvl"), png},
        {out.File("short.lvl"), png},
        {Dir->File("level000.dat") + ":9", png},
        {Dir->File("level000.dat") + ":0", png},
        {Dir->File("level000.dat") + ":x", png},
        {"--flags", "zz", Dir->File("sample.lvl"), png},
        {"--view", "abc", Dir->File("sample.lvl"), png},
        {"--scale", "9", Dir->File("sample.lvl"), png},
        {"--dir", Dir->Path(), "--set", "7", png},
        {"--dir", Dir->Path(), "--set", "0", Dir->File("sample.lvl"), png},
        {"--set", "x", png},
        {"--bogus", Dir->File("sample.lvl"), png},
        {"--dir", Dir->Path(), out.File("set7.lvl"), png},
        {"--dir", out.File("nowhere"), Dir->File("sample.lvl"), png},
        {"--dir", Dir->Path(), Dir->File("sample.lvl"), out.File("no/such/dir/x.png")},
    };
    for (const std::vector<std::string> &args : cases) {
        const RunResult r = RunTool("dravoli-render", args, out.Path());
        std::string line;
        // Joins the arguments so that a failing case names itself in the message.
        for (const std::string &a : args)
            line += a + " ";
        EXPECT_EQ(1, r.ExitCode) << line;
        EXPECT_FALSE(r.Err.empty()) << line;
        EXPECT_FALSE(FileExists(png)) << line;
    }
}

} // namespace
