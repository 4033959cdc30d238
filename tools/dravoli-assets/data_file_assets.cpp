// dravoli.dat from our own art in assets/datafile/.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_file.h"
#include "assets/datafile/color_schemes.h"
#include "assets/datafile/cursors.h"
#include "assets/datafile/icons.h"
#include "assets/datafile/skills.h"
#include "level/level_image.h"
#include "tools/dravoli-assets/assets.h"

namespace {

// The '.' symbol of every legend maps to this index.
constexpr uint8_t Transparent = 255;

// Maps one grid character to the palette index written for it.
struct LegendEntry {
    char Symbol;
    uint8_t Index;
};

// Turns a text grid into width x height palette indexes at out; false (with
// the reason in error) when the grid's shape or a character is wrong.
bool PaintGrid(const char *name, const char *grid, int width, int height,
               const std::vector<LegendEntry> &legend, uint8_t *out, std::string &error) {
    std::string_view text(grid);
    // A single leading newline is dropped, so a grid literal may begin on its own line.
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    int row = 0;
    // Rows are split at '\n'. A last row without a newline is taken whole, and a trailing newline
    // empties the text without adding a row.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Checked before any byte of the row is written, so out never receives more than width x
        // height bytes.
        if (row >= height || static_cast<int>(line.size()) != width) {
            error = std::string(name) + ": row " + std::to_string(row + 1) + " is not " +
                    std::to_string(width) + " wide, or there are more than " +
                    std::to_string(height) + " rows";
            return false;
        }
        for (int x = 0; x < width; ++x) {
            bool found = false;
            // Every matching entry is applied, so with a repeated symbol the later entry's index
            // is the one kept.
            for (const LegendEntry &e : legend)
                if (e.Symbol == line[x]) {
                    out[row * width + x] = e.Index;
                    found = true;
                }
            if (!found) {
                error = std::string(name) + ": unknown character '" + line[x] + "' in row " +
                        std::to_string(row + 1);
                return false;
            }
        }
        ++row;
    }
    // Catches grids with too few rows. With width 3 and height 2, "\n.#.\n#.#\n" under IconLegend
    // fills 255, 24, 255, 24, 255, 24 and passes.
    if (row != height) {
        error = std::string(name) + ": " + std::to_string(row) + " rows instead of " +
                std::to_string(height);
        return false;
    }
    return true;
}

const std::vector<LegendEntry> CursorLegend = {{'.', Transparent}, {'#', 20}, {'o', 19}};
const std::vector<LegendEntry> IconLegend = {{'.', Transparent}, {'#', 24}};

// Both variants share '.', t, y, r, w and k. Variant 0 maps g, b and s to 2, 1 and 3; any other
// variant maps them to 47, 48 and 49.
std::vector<LegendEntry> SkillLegend(int variant) {
    std::vector<LegendEntry> legend = {{'.', Transparent}, {'t', 50}, {'y', 51},
                                       {'r', 52},          {'w', 53}, {'k', 55}};
    if (variant == 0)
        legend.insert(legend.end(), {{'g', 2}, {'b', 1}, {'s', 3}});
    else
        legend.insert(legend.end(), {{'g', 47}, {'b', 48}, {'s', 49}});
    return legend;
}

// Writes 48 colours as 144 bytes in red, green, blue order.
void PutScheme(uint8_t *out, const SchemeColour (&scheme)[48]) {
    for (int i = 0; i < 48; ++i) {
        out[i * 3] = scheme[i].Red;
        out[i * 3 + 1] = scheme[i].Green;
        out[i * 3 + 2] = scheme[i].Blue;
    }
}

// The uninterpreted block at the front carries a plain note for anyone who
// opens the file.
constexpr std::string_view FileNote = "Dravoli data file: cursors, icons, skill pictures and "
                                      "colour schemes. Made by dravoli-assets.";

// Starts from a zero-filled file of DataFileBytes, so every byte no step writes stays 0. The skill
// pictures, cursors, icons, version and schemes are then painted in, and the checksum is stamped
// after all of them.
bool BuildSampleDataFile(std::vector<uint8_t> &file, std::string &error) {
    file.assign(DataFileBytes, 0);
    uint8_t *f = file.data();
    std::memcpy(f + ChecksummedFrom, FileNote.data(), FileNote.size());

    static const char *const SkillNames[SkillCount] = {
        "climbers", "floaters", "bombers", "blockers", "builders", "bashers", "miners", "diggers"};
    for (int s = 0; s < SkillCount; ++s) {
        const SkillPictureSlot &slot = SkillPictureSlots[s];
        const SkillArt &art = *SkillArts[s];
        // The size is checked before painting, so a mismatched picture stops the build before any
        // of its bytes are written.
        if (art.Width != slot.Width || art.Height != slot.Height) {
            error = std::string(SkillNames[s]) + ": picture size does not fit its slot";
            return false;
        }
        for (int v = 0; v < 2; ++v) {
            // The two variants of a skill sit SlotBytes apart, each painted with its own legend.
            uint8_t *picture = f + SkillPicturesOffset + slot.PictureOffset + v * slot.SlotBytes;
            // The four bytes before a picture are not read; they name its size.
            picture[-4] = slot.Width;
            picture[-3] = slot.Height;
            if (!PaintGrid(SkillNames[s], art.Grid, art.Width, art.Height, SkillLegend(v), picture,
                           error))
                return false;
        }
    }

    const struct {
        const char *Name;
        const char *Grid;
        int Offset;
    } cursors[] = {
        {"arrow cursor", ArrowCursorArt, ArrowCursorOffset},
        {"move cursor", MoveCursorArt, MoveCursorOffset},
        {"scroll left cursor", ScrollLeftCursorArt, ScrollLeftCursorOffset},
        {"scroll right cursor", ScrollRightCursorArt, ScrollRightCursorOffset},
    };
    // The four cursors share one size and legend and differ only in art and offset.
    for (const auto &c : cursors)
        if (!PaintGrid(c.Name, c.Grid, CursorWidth, CursorHeight, CursorLegend, f + c.Offset,
                       error))
            return false;

    const char *const icons[IconCount] = {IconUpArt,     IconDownArt,      IconLeftArt,
                                          IconRightArt,  IconOrderDownArt, IconOrderUpArt,
                                          IconRestoreArt};
    for (int i = 0; i < IconCount; ++i)
        if (!PaintGrid("icon", icons[i], IconSize, IconSize, IconLegend, f + IconOffset(i), error))
            return false;

    // The version is stored low byte first; 0x0123 would give 0x23 then 0x01.
    f[VersionTagOffset] = VersionTag;
    f[DataFileVersionOffset] = static_cast<uint8_t>(ProgramVersion & 0xFF);
    f[DataFileVersionOffset + 1] = static_cast<uint8_t>(ProgramVersion >> 8);
    // The same layout is written twice, the default scheme and the initial current scheme.
    PutScheme(f + DefaultColorSchemeOffset, DefaultSchemeArt);
    PutScheme(f + ColorSchemeOffset, InitialSchemeArt);
    StampDataFileChecksum(f);
    return true;
}

} // namespace

// Build errors are printed here with the file name; write errors are printed by WriteAssetFile.
// Either way the result is false.
bool WriteSampleDataFile(const std::string &dir) {
    std::vector<uint8_t> file;
    std::string error;
    if (!BuildSampleDataFile(file, error)) {
        std::fprintf(stderr, "dravoli-assets: dravoli.dat: %s\n", error.c_str());
        return false;
    }
    return WriteAssetFile(dir + "/" + DataFileName, file);
}
