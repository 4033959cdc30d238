/*
 * Tests the data file format and a data file generated by the build's asset tool. The checksum is
 * compared with a plain bitwise CRC-32 reference using the file's own seed. The stamp is checked
 * for the range it covers and its little-endian placement, and CheckDataFile's verdict is checked
 * for altered copies of a minimal stamped file. The skill picture slots are checked for tiling
 * their block without gaps. Finally, one dravoli.dat built by running dravoli-assets, shared by
 * every test through a function-local static, is checked for its cursor and icon colours, its
 * paired skill pictures and the contrast of both colour schemes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/data_file.h"
#include "level/level_image.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"

namespace {

// Bit by bit, without a table: the reference the table-driven form must match.
uint32_t BitwiseCrc(const uint8_t *bytes, size_t count, uint32_t reg) {
    // A reflected CRC with polynomial 0xEDB88320, one bit per step. The register starts at the
    // given seed and is returned without the final inversion, which is the form DataFileChecksum
    // is expected to match.
    for (size_t i = 0; i < count; ++i) {
        reg ^= bytes[i];
        for (int b = 0; b < 8; ++b)
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
    }
    return reg;
}

// All zeros apart from the version tag and the program version, stored low byte first. It is
// stamped last so that the checksum covers the final contents and CheckDataFile accepts the file
// untouched.
std::vector<uint8_t> MinimalDataFile() {
    std::vector<uint8_t> f(DataFileBytes, 0);
    f[VersionTagOffset] = VersionTag;
    f[DataFileVersionOffset] = ProgramVersion & 0xFF;
    f[DataFileVersionOffset + 1] = ProgramVersion >> 8;
    StampDataFileChecksum(f.data());
    return f;
}

} // namespace

TEST(DataFileChecksum, IsCrc32WithOwnSeedAndNoFinalInversion) {
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The published check value 0xCBF43926 comes from seed 0xFFFFFFFF and a
    // final inversion; without the inversion it reads inverted.
    EXPECT_EQ(DataFileChecksum(digits, 9, 0xFFFFFFFFu), ~0xCBF43926u);
    EXPECT_EQ(DataFileChecksum(digits, 9), BitwiseCrc(digits, 9, ChecksumSeed));
    // Every dravoli.dat in use is stamped with this seed: it must never change.
    EXPECT_EQ(ChecksumSeed, 0x4C454D44u);
    EXPECT_EQ(DataFileChecksum(digits, 9), 0x72B23876u);
    EXPECT_NE(ChecksumSeed, 0u);
    EXPECT_NE(ChecksumSeed, 0xFFFFFFFFu);
    // No bytes means no steps, so the result is the seed itself.
    EXPECT_EQ(DataFileChecksum(digits, 0), ChecksumSeed);

    // The buffer has the same 7700-byte length as the stamped range. Adding i >> 8 shifts the i *
    // 7 pattern for each block of 256 bytes, so the contents do not repeat every 256 bytes.
    std::vector<uint8_t> all(7700);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    EXPECT_EQ(DataFileChecksum(all.data(), all.size()),
              BitwiseCrc(all.data(), all.size(), ChecksumSeed));
}

// The checksum covers the 7700 bytes from offset 4 to 7703 and is stored low byte first in bytes 0
// to 3. StoredDataFileChecksum must read it back the same way.
TEST(DataFileChecksum, StampIsLittleEndianOverBytes4To7703) {
    std::vector<uint8_t> f = MinimalDataFile();
    const uint32_t sum = DataFileChecksum(f.data() + 4, 7700);
    EXPECT_EQ(f[0], sum & 0xFF);
    EXPECT_EQ(f[1], (sum >> 8) & 0xFF);
    EXPECT_EQ(f[2], (sum >> 16) & 0xFF);
    EXPECT_EQ(f[3], sum >> 24);
    EXPECT_EQ(StoredDataFileChecksum(f.data()), sum);
}

// Each case alters a fresh minimal file. Any wrong length, or any changed byte inside or in front
// of the stamped range, gives Corrupted. A version change gives VersionMismatch only once the file
// is restamped, so the checksum is checked before the version.
TEST(DataFileCheck, AcceptsOnlyTheRightLengthChecksumAndVersion) {
    struct Case {
        const char *Name;
        void (*Change)(std::vector<uint8_t> &);
        DataFileStatus Expected;
    } cases[] = {
        {"untouched", [](std::vector<uint8_t> &) {}, DataFileStatus::Accepted},
        {"one byte short", [](std::vector<uint8_t> &f) { f.pop_back(); },
         DataFileStatus::Corrupted},
        {"one byte long", [](std::vector<uint8_t> &f) { f.push_back(0); },
         DataFileStatus::Corrupted},
        {"empty", [](std::vector<uint8_t> &f) { f.clear(); }, DataFileStatus::Corrupted},
        {"byte 4 changed", [](std::vector<uint8_t> &f) { f[4] ^= 1; }, DataFileStatus::Corrupted},
        {"last byte changed", [](std::vector<uint8_t> &f) { f[7703] ^= 0x80; },
         DataFileStatus::Corrupted},
        {"checksum changed", [](std::vector<uint8_t> &f) { f[3] ^= 1; }, DataFileStatus::Corrupted},
        // A changed version without a new checksum is corruption first.
        {"tag changed, not restamped", [](std::vector<uint8_t> &f) { f[VersionTagOffset] = 0x61; },
         DataFileStatus::Corrupted},
        {"tag changed",
         [](std::vector<uint8_t> &f) {
             f[VersionTagOffset] = 0x61;
             StampDataFileChecksum(f.data());
         },
         DataFileStatus::VersionMismatch},
        {"version 1.04",
         [](std::vector<uint8_t> &f) {
             f[DataFileVersionOffset] = 0x04;
             StampDataFileChecksum(f.data());
         },
         DataFileStatus::VersionMismatch},
        {"version word big-endian",
         [](std::vector<uint8_t> &f) {
             // The low and high bytes are written in the opposite order from MinimalDataFile, and
             // the file is rejected. This shows the version word is read low byte first.
             f[DataFileVersionOffset] = 0x01;
             f[DataFileVersionOffset + 1] = 0x05;
             StampDataFileChecksum(f.data());
         },
         DataFileStatus::VersionMismatch},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> f = MinimalDataFile();
        c.Change(f);
        EXPECT_EQ(CheckDataFile(f.data(), f.size()), c.Expected) << c.Name;
    }
}

TEST(DataFileLayout, SkillSlotsTileTheBlockInFileOrder) {
    // The slots lie in the order bashers, blockers, bombers, builders,
    // climbers, diggers, floaters, miners (level order indexes below), two
    // variants each, without gaps.
    const int fileOrder[SkillCount] = {5, 3, 2, 4, 0, 7, 1, 6};
    // Walks the slots in file order with a running offset. Each slot has 4 bytes before its Width
    // * Height pixels, and each skill has two slots in a row, so the offset advances by 2 *
    // SlotBytes. It must end exactly at SkillPictureSlotsBytes.
    int at = 0;
    for (int skill : fileOrder) {
        const SkillPictureSlot &s = SkillPictureSlots[skill];
        EXPECT_EQ(s.PictureOffset, at + 4) << skill;
        EXPECT_EQ(s.SlotBytes, 4 + s.Width * s.Height) << skill;
        at += 2 * s.SlotBytes;
    }
    EXPECT_EQ(at, SkillPictureSlotsBytes);
    EXPECT_EQ(SkillPicturesOffset + SkillPictureBlockBytes, ArrowCursorOffset + 28);
}

// --- our own dravoli.dat, as the tool writes it ---

namespace {

struct SampleFile {
    std::vector<uint8_t> Bytes;
    std::string Error;
};

// The tool runs only once per test process. Its bytes are read even when it fails, but Error is
// then set, and every test checks Error or the file size before reading offsets.
const SampleFile &Sample() {
    static SampleFile sample = [] {
        SampleFile s;
        TempDir dir;
        RunResult r = RunTool("dravoli-assets", {dir.Path()}, dir.Path());
        if (r.ExitCode != 0) s.Error = "dravoli-assets failed: " + r.Err;
        s.Bytes = ReadFileBytes(dir.File("dravoli.dat"));
        return s;
    }();
    return sample;
}

// Collects the distinct byte values in [offset, offset + count), so a test can compare exactly
// which colours a picture uses.
std::set<uint8_t> ValuesIn(const std::vector<uint8_t> &f, int offset, int count) {
    return std::set<uint8_t>(f.begin() + offset, f.begin() + offset + count);
}

// Relative luminance of a 6-bit colour (sRGB weights).
double Luminance(const uint8_t *rgb) {
    // Converts a 0 to 63 component to 0 to 1 and removes the sRGB gamma before weighting, so the
    // luminance values used by Contrast are linear.
    auto lin = [](uint8_t v) {
        double c = v / 63.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(rgb[0]) + 0.7152 * lin(rgb[1]) + 0.0722 * lin(rgb[2]);
}

double Contrast(const uint8_t *a, const uint8_t *b) {
    // Adding 0.05 to each luminance and dividing the larger by the smaller gives the usual
    // contrast ratio. It is at least 1 whatever the order of a and b, and ranges from 1 (equal) to
    // 21 (black on white).
    double la = Luminance(a) + 0.05, lb = Luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

} // namespace

TEST(SampleDataFile, IsAcceptedAndHoldsOnlyLegendColours) {
    const SampleFile &s = Sample();
    ASSERT_EQ(s.Error, "");
    const std::vector<uint8_t> &f = s.Bytes;
    ASSERT_EQ(f.size(), static_cast<size_t>(DataFileBytes));
    EXPECT_EQ(CheckDataFile(f.data(), f.size()), DataFileStatus::Accepted);

    const std::set<uint8_t> cursorColours = {19, 20, 255};
    for (int offset :
         {ArrowCursorOffset, MoveCursorOffset, ScrollLeftCursorOffset, ScrollRightCursorOffset}) {
        // Each cursor takes 144 bytes and must use exactly the three values in cursorColours, no
        // more and no fewer.
        std::set<uint8_t> used = ValuesIn(f, offset, 144);
        EXPECT_EQ(used, cursorColours) << offset;
    }
    // Hot spots: the arrow's tip at its top-left, the scroll arrows' tips at
    // (0, 6) and (8, 6), the hand's fingertip at (3, 0).
    EXPECT_EQ(f[ArrowCursorOffset], 20);
    // Cursor rows are 9 bytes apart, so pixel (x, y) sits at y * 9 + x. For example, the left
    // scroll arrow's tip at (0, 6) is byte 54.
    EXPECT_EQ(f[ScrollLeftCursorOffset + 6 * 9], 20);
    EXPECT_EQ(f[ScrollRightCursorOffset + 6 * 9 + 8], 20);
    EXPECT_EQ(f[MoveCursorOffset + 3], 20);

    for (int i = 0; i < IconCount; ++i) {
        // Each icon takes 49 bytes and must use exactly the caption colour and 255, so it reads as
        // caption-coloured marks on the button face.
        std::set<uint8_t> used = ValuesIn(f, IconOffset(i), 49);
        EXPECT_EQ(used, (std::set<uint8_t>{ColButtonCaption, 255})) << i;
    }
    // No two icons alike.
    for (int i = 0; i < IconCount; ++i)
        for (int j = i + 1; j < IconCount; ++j)
            EXPECT_NE(
                std::vector<uint8_t>(f.begin() + IconOffset(i), f.begin() + IconOffset(i) + 49),
                std::vector<uint8_t>(f.begin() + IconOffset(j), f.begin() + IconOffset(j) + 49))
                << i << " " << j;
}

TEST(SampleDataFile, SkillPicturesFillBothVariantsOfEverySlot) {
    const std::vector<uint8_t> &f = Sample().Bytes;
    ASSERT_EQ(f.size(), static_cast<size_t>(DataFileBytes));
    for (int skill = 0; skill < SkillCount; ++skill) {
        const SkillPictureSlot &slot = SkillPictureSlots[skill];
        const int size = slot.Width * slot.Height;
        // Variant 1 starts one SlotBytes after variant 0. Both are read at PictureOffset, past the
        // 4 bytes in front of each slot's pixels.
        const int v0 = SkillPicturesOffset + slot.PictureOffset;
        const int v1 = v0 + slot.SlotBytes;
        std::vector<uint8_t> p0(f.begin() + v0, f.begin() + v0 + size);
        std::vector<uint8_t> p1(f.begin() + v1, f.begin() + v1 + size);
        int opaque = 0;
        for (int i = 0; i < size; ++i) {
            // Same shape in both variants, only the colours differ.
            EXPECT_EQ(p0[i] == 255, p1[i] == 255) << skill << " pixel " << i;
            if (p0[i] != 255) ++opaque;
            // Every colour lies in the set's 16 or the scheme's 48 entries.
            EXPECT_LT(p0[i] == 255 ? 0 : p0[i], 64) << skill;
            EXPECT_LT(p1[i] == 255 ? 0 : p1[i], 64) << skill;
            // Variant 1 needs nothing of the set's palette.
            if (p1[i] != 255) {
                EXPECT_GE(p1[i], 16) << skill;
            }
        }
        // The opaque count must exceed a sixth of the picture and stay below its full size: the
        // picture is neither nearly empty nor a solid block.
        EXPECT_GT(opaque, size / 6) << skill;
        EXPECT_LT(opaque, size) << skill;
    }
}

// Every pair must meet its minimum contrast in both the default scheme and the current scheme.
// Text pairs need at least 4.5, while pairs of marks, faces or bars need less.
TEST(SampleDataFile, ColourSchemesKeepEveryRoleReadable) {
    const std::vector<uint8_t> &f = Sample().Bytes;
    ASSERT_EQ(f.size(), static_cast<size_t>(DataFileBytes));
    // Text and marks against the faces they are drawn on (palette indexes).
    const struct {
        uint8_t Fore;
        uint8_t Back;
        double Min;
    } pairs[] = {
        {ColLabelText, ColPanelFace, 4.5},       {ColMessageText, ColPanelFace, 4.5},
        {ColButtonCaption, ColButtonFace, 4.5},  {ColEditedText, ColTextBack, 4.5},
        {ColEditCursor, ColTextBack, 3.0},       {ColProgressText, ColBarGroove, 4.5},
        {ColProgressText, ColCompletedBar, 3.0}, {ColListSelText, ColListSelBack, 4.5},
        {ColListText, ColListBack, 4.5},         {ColCheckCaption, ColPanelFace, 4.5},
        {ColCheckCross, ColCrossBack, 4.5},      {ColSwitchCaption, ColSwitchFace, 4.5},
        {ColDropText, ColDropBack, 4.5},         {ColDropSelText, ColDropSelBack, 4.5},
        {ColCursorInside, ColCursorBorder, 7.0}, {ColLight, ColPanelFace, 2.0},
        {ColPanelFace, ColShadow, 2.0},          {ColHandleFace, ColSliderGroove, 3.0},
        {ColCompletedBar, ColBarGroove, 1.5},    {ColListSelBack, ColListBack, 1.3},
        {ColLabelText, ColBackground, 4.5},      {ColButtonCaption, ColPanelFace, 4.5},
    };
    for (int offset : {DefaultColorSchemeOffset, ColorSchemeOffset}) {
        const uint8_t *scheme = f.data() + offset;
        for (int i = 0; i < ColorSchemeBytes; ++i)
            ASSERT_LE(scheme[i], 63) << offset << " " << i;
        for (const auto &p : pairs) {
            // Scheme entries are 3 bytes each, and palette index 16 maps to the first entry.
            // ColLabelText's bytes therefore start at (index - 16) * 3.
            const uint8_t *fore = scheme + (p.Fore - 16) * 3;
            const uint8_t *back = scheme + (p.Back - 16) * 3;
            EXPECT_GE(Contrast(fore, back), p.Min)
                << "scheme at " << offset << ": index " << int(p.Fore) << " on " << int(p.Back);
        }
    }
}
