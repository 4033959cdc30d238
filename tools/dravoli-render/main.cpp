// dravoli-render [--dir DIR] [--flags HEX] [--view X] LEVEL OUT.png
// Draws a level with its graphic set into a PNG, as the editor shows it.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/codec.h"
#include "gfx/extended_picture.h"
#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "pack/level_argument.h"
#include "platform/whole_file.h"

namespace {

void Usage(FILE *to) {
    std::fprintf(
        to, "usage: dravoli-render [--dir DIR] [--flags HEX] [--view X] [--scale N] LEVEL OUT.png\n"
            "       dravoli-render [--dir DIR] [--scale N] --set N OUT.png\n"
            "LEVEL is a 2048-byte level file or PACK:N (level N of a level pack, counted\n"
            "from 0 as the editor lists them: level000.dat:0 is the first).\n"
            "The level's graphic set is loaded from DIR (default: the current directory),\n"
            "and so is vgaspec<N>.dat when the level names extended graphic set N.\n"
            "Without --view the whole 1584 x 160 level is drawn, else the 320 x 160 view\n"
            "whose left edge is level x X. Display flags default to 2B. --scale 2..8 enlarges\n"
            "the picture by whole pixels. --set N draws every piece and object frame of\n"
            "graphic set N instead of a level.\n");
}

int Fail(const std::string &message) {
    std::fprintf(stderr, "dravoli-render: %s\n", message.c_str());
    return 1;
}

// This accepts a sign, which --view needs for a negative level x; base 16 serves --flags, so "2b"
// gives 0x2B.
bool ParseInt(const std::string &text, int base, long low, long high, long &value) {
    if (text.empty()) return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, base);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    // libpng's write callback: it appends to the vector registered by png_set_write_fn in
    // EncodePng.
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing needs flushing, since every byte is already in the vector.
void FlushNothing(png_structp) {}

// The picture as a PNG file in memory; false when libpng refused it.
bool EncodePng(int width, int height, const std::vector<uint8_t> &rgb, std::vector<uint8_t> &out) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp; both structures are then destroyed and
    // false returned.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are width * 3 bytes of RGB; the const_cast only fits png_write_row's non-const
    // parameter.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Does nothing, so a failing codec call returns and leaves its code in CodecState.CodecError,
// which the set loading message reads.
void RecordFailure() {} // CodecError says what happened

// The set's palette as 8-bit RGB: colours 0..15, the extended set's picture
// in its own colours, steel in dark red.
struct Rgb {
    // Entries given no value stay black.
    uint8_t Colour[256][3] = {};
    // Reads GroundData and SpecialPictureState when constructed, so the palette must be made after
    // the set and the extended picture are loaded, as Render does.
    Rgb() {
        uint8_t six[256][3] = {};
        for (int e = 0; e < 8; ++e)
            for (int k = 0; k < 3; ++k) {
                // Entries 0..7 come from the standard palette and 8..15 from the custom one,
                // masked to six bits.
                six[e][k] = GroundData[StandardPaletteOffset() + 3 * e + k] & 63;
                six[8 + e][k] = GroundData[CustomPaletteOffset() + 3 * e + k] & 63;
                six[SpecialColourBase + e][k] = SpecialPictureState.Picture.Palette[3 * e + k];
            }
        six[SteelPatternColour][0] = 52;
        // Six-bit values become eight by v << 2 | v >> 4: 63 gives 255, 52 (the steel red) gives
        // 211, 0 stays 0.
        for (int e = 0; e < 256; ++e)
            for (int k = 0; k < 3; ++k)
                Colour[e][k] = static_cast<uint8_t>(six[e][k] << 2 | six[e][k] >> 4);
    }
};

struct Canvas {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels; // RGB
    void Resize(int w, int h) {
        Width = w, Height = h;
        Pixels.assign(static_cast<size_t>(w) * h * 3, 0);
    }
    void Put(int x, int y, const uint8_t *rgb) {
        // Put drops pixels outside the canvas, so callers need not clip.
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            std::memcpy(&Pixels[(static_cast<size_t>(y) * Width + x) * 3], rgb, 3);
    }
};

// The level as the editor draws it: one view, or the whole level from the
// views at 0, 320, 640, 960 and 1264.
void DrawLevel(Canvas &canvas, const Rgb &palette, const uint8_t *terrain, const uint8_t *objects,
               const uint8_t *special, bool haveView, long view, uint8_t flags) {
    // With --view the canvas is one render wide and the view goes to its left edge; without it the
    // canvas is the level width.
    canvas.Resize(haveView ? RenderWidth : LevelAreaWidth, RenderHeight);
    std::vector<uint8_t> picture(RenderBytes);
    std::vector<long> views;
    if (haveView)
        views = {view};
    else
        views = {0, 320, 640, 960, LevelAreaWidth - RenderWidth};
    // The last view starts at LevelAreaWidth - RenderWidth so the right edge is reached exactly;
    // at a width of 1584 it overlaps the 960 view by 16 columns, which it draws over.
    for (const long v : views) {
        RenderLevel(static_cast<int16_t>(v), terrain, objects, picture.data(), flags, special);
        const long left = haveView ? 0 : v;
        for (int r = 0; r < RenderHeight; ++r)
            for (int c = 0; c < RenderWidth; ++c)
                canvas.Put(static_cast<int>(left + c), r,
                           palette.Colour[picture[r * RenderWidth + c]]);
    }
}

// Every piece of the set, then every frame of every object, each on a grey
// backing so that its size shows, in rows of at most 640 pixels.
void DrawSheet(Canvas &canvas, const Rgb &palette, const uint8_t *terrain, const uint8_t *objects) {
    // Kind 0 is a terrain piece and 1 an object frame.
    struct Item {
        int Kind, Number, Frame, W, H;
    };
    std::vector<Item> items;
    for (int n = 0; n < TerrainDescriptorCount; ++n)
        if (TerrainDescriptorValid(n))
            items.push_back({0, n, 0, TerrainWidth(n), TerrainHeight(n)});
    // An object with no frames still gets one item, frame 0.
    for (int n = 0; n < ObjectDescriptorCount; ++n)
        if (ObjectDescriptorValid(n))
            for (int f = 0; f < std::max(1, ObjectFrameCount(n)); ++f)
                items.push_back({1, n, f, ObjectWidth(n), ObjectHeight(n)});
    constexpr int SheetWidth = 640, Gap = 4;
    struct Spot {
        int X, Y;
    };
    std::vector<Spot> spots;
    int x = Gap, y = Gap, rowHeight = 0, lastKind = 0, lastObject = -1;
    for (const Item &item : items) {
        const bool newObject = item.Kind == 1 && item.Number != lastObject;
        // A row breaks when the item would pass the sheet's right gap, when pieces give way to
        // objects, or at each new object, so an object's frames start their own row. x > Gap keeps
        // the first item of a row where it is, even one wider than the sheet.
        if (x > Gap && (x + item.W + Gap > SheetWidth || item.Kind != lastKind || newObject)) {
            x = Gap;
            // The switch from pieces to objects adds 2 * Gap more space: after a row of height 30
            // the next starts 30 + 4 + 8 lower.
            y += rowHeight + Gap + (item.Kind != lastKind ? 2 * Gap : 0);
            rowHeight = 0;
        }
        spots.push_back({x, y});
        // With Gap 4, two 300-wide items sit at x 4 and 308, and a third moves down since 612 +
        // 300 + 4 exceeds 640.
        x += item.W + Gap;
        rowHeight = std::max(rowHeight, item.H);
        lastKind = item.Kind;
        if (item.Kind == 1) lastObject = item.Number;
    }
    // The height covers the last row, whose height is still in rowHeight.
    canvas.Resize(SheetWidth, y + rowHeight + Gap);
    const uint8_t backing[3] = {40, 40, 48};
    std::vector<uint8_t> preview(256 * 256);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        // The preview is cleared for each item; value 0 shows as the grey backing, any other value
        // in its palette colour. Its rows are item.W apart.
        std::fill(preview.begin(), preview.end(), 0);
        if (item.Kind == 0)
            ExtractPiecePreview(preview.data(), terrain, item.Number);
        else
            ExtractObjectPreview(preview.data(), objects, item.Frame, item.Number);
        for (int py = 0; py < item.H; ++py)
            for (int px = 0; px < item.W; ++px) {
                const uint8_t v = preview[static_cast<size_t>(py) * item.W + px];
                canvas.Put(spots[i].X + px, spots[i].Y + py, v ? palette.Colour[v] : backing);
            }
    }
}

int Render(int argc, char **argv) {
    std::string dir = ".";
    long flags = 0x2B;
    long view = -1;
    long scale = 1;
    long sheetSet = -1;
    // haveView, not view's value, says whether --view was given, since -1 is a valid level x.
    bool haveView = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--dir" || arg == "--flags" || arg == "--view" || arg == "--scale" ||
            arg == "--set") {
            if (i + 1 >= argc) {
                Usage(stderr);
                return Fail(arg + " needs a value");
            }
            const std::string value = argv[++i];
            if (arg == "--dir")
                dir = value;
            else if (arg == "--flags" && !ParseInt(value, 16, 0, 255, flags))
                return Fail("--flags wants a hexadecimal byte (00..FF), not " + value);
            else if (arg == "--scale" && !ParseInt(value, 10, 1, 8, scale))
                return Fail("--scale wants a whole number 1..8, not " + value);
            else if (arg == "--set" && !ParseInt(value, 10, 0, 255, sheetSet))
                return Fail("--set wants a graphic set number, not " + value);
            else if (arg == "--view") {
                if (!ParseInt(value, 10, -32768, 32767, view))
                    return Fail("--view wants a level x (a whole number), not " + value);
                haveView = true;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            Usage(stderr);
            return Fail("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // --set switches to sheet mode, which takes only OUT; otherwise LEVEL and OUT are needed.
    const bool sheet = sheetSet >= 0;
    if (positional.size() != (sheet ? 1u : 2u)) {
        Usage(stderr);
        return 1;
    }
    FailureHook = RecordFailure;
    ProgressHook = nullptr;

    std::string error;
    std::string levelPath;
    // The level is loaded into LevelImage before the directory changes, so a relative LEVEL is
    // found from the starting directory.
    if (!sheet && !LoadLevelArgument(positional[0], LevelImage, levelPath, error))
        return Fail(error);
    std::error_code absoluteError;
    // OUT is made absolute now for the same reason: after current_path it would name a file in
    // DIR.
    const std::string out = std::filesystem::absolute(positional.back(), absoluteError).string();
    if (absoluteError)
        return Fail("cannot use " + positional.back() + ": " + absoluteError.message());
    // Checked before any file is written, so the picture never replaces its own level file.
    if (!sheet && SameFile(levelPath, out))
        return Fail(positional.back() + " is the level file " + levelPath + "; it is left alone");

    // The set's files are named relative to the directory they live in.
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    if (ec) return Fail("cannot use directory " + dir + ": " + ec.message());
    const int set =
        sheet ? static_cast<int>(sheetSet) : LevelImage.Bytes[OffsetGraphicSetNumber + 1];
    if (!GraphicSetPresent(set))
        return Fail("graphic set " + std::to_string(set) + " (ground" + std::to_string(set % 10) +
                    "o.dat with its image file) not found in " + dir);
    const std::string digit = std::to_string(set % 10);
    // The set's three files are named by the last digit of the set: set 12 checks ground2o.dat,
    // ground2.dat and vgagr2.dat, relative to DIR.
    for (const std::string &input :
         {"ground" + digit + "o.dat", "ground" + digit + ".dat", "vgagr" + digit + ".dat"})
        if (SameFile(input, out))
            return Fail(positional.back() + " is the graphic file " + input + "; it is left alone");
    std::vector<uint8_t> terrain(ImageStoreBytes), objects(ImageStoreBytes), work(ImageStoreBytes);
    // The codec's error text is added only when a code was recorded.
    if (!LoadGraphicSet(set, terrain.data(), objects.data(), work.data()))
        return Fail("graphic set " + std::to_string(set) + " could not be loaded" +
                    (CodecState.CodecError
                         ? " (" + std::string(CodecErrorText(CodecState.CodecError)) + ")"
                         : std::string()));

    // The extended set's picture, when the level names one; without it the
    // level is drawn with the normal set, as the editor does.
    const uint8_t extended = sheet ? 0 : LevelImage.Bytes[OffsetExtendedSetNumber + 1];
    const std::string specialFile = SpecialPictureFileName(extended - 1);
    // The extended file is compared only when the level names an extended set; extended N is read
    // from the file for N - 1.
    if (extended != 0 && SameFile(specialFile, out))
        return Fail(positional.back() + " is the graphic file " + specialFile +
                    "; it is left alone");
    const SpecialPictureStatus special = LoadSpecialPicture(extended);
    // Any status other than None and Loaded is named in the warning: Missing, Unreadable, and any
    // other as not decoding.
    if (special != SpecialPictureStatus::None && special != SpecialPictureStatus::Loaded)
        std::fprintf(stderr,
                     "dravoli-render: warning: extended graphic set %d (%s) %s in %s; the level "
                     "is drawn without its picture\n",
                     extended - 1, specialFile.c_str(),
                     special == SpecialPictureStatus::Missing      ? "not found"
                     : special == SpecialPictureStatus::Unreadable ? "could not be read"
                                                                   : "does not decode",
                     dir.c_str());

    const Rgb palette;
    Canvas canvas;
    // The picture's pixels reach DrawLevel only when it loaded; otherwise RenderLevel gets null.
    if (sheet)
        DrawSheet(canvas, palette, terrain.data(), objects.data());
    else
        DrawLevel(canvas, palette, terrain.data(), objects.data(),
                  special == SpecialPictureStatus::Loaded ? SpecialPictureState.Picture.Pixels
                                                          : nullptr,
                  haveView, view, static_cast<uint8_t>(flags));
    // Nearest-neighbour enlargement: big pixel (7, 4) at scale 3 takes canvas pixel (2, 1).
    if (scale > 1) {
        Canvas big;
        big.Resize(canvas.Width * static_cast<int>(scale), canvas.Height * static_cast<int>(scale));
        for (int y = 0; y < big.Height; ++y)
            for (int x = 0; x < big.Width; ++x)
                big.Put(x, y,
                        &canvas.Pixels[(static_cast<size_t>(y / scale) * canvas.Width + x / scale) *
                                       3]);
        canvas = std::move(big);
    }
    std::vector<uint8_t> png;
    // A picture libpng refuses ends the tool before any file is touched.
    if (!EncodePng(canvas.Width, canvas.Height, canvas.Pixels, png))
        return Fail("cannot make the picture for " + out);
    // Whole or not at all: a failed write leaves an old picture as it was.
    const FileWriteStatus written =
        ReplaceFileSafely(out, png.data(), png.size(), FileWriteMode::CreateOrReplace);
    if (written != FileWriteStatus::Done)
        return Fail("cannot write " + out + ": it " + FileWriteStatusText(written) +
                    (written == FileWriteStatus::Failed ? "; an old file of that name is unchanged"
                                                        : "; it is left alone"));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    // Nothing may end the tool without a message (memory, the file system).
    try {
        return Render(argc, argv);
    } catch (const std::exception &e) {
        // Fail prints the exception's text and the tool exits with 1.
        return Fail(std::string("stopped: ") + e.what());
    }
}
