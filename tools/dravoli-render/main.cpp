// dravoli-render [--dir DIR] [--flags HEX] [--view X] LEVEL OUT.png
// Draws a level with its graphic set into a PNG, as the editor shows it.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "gfx/renderer.h"
#include "level/level_image.h"
#include "pack/codec.h"

namespace {

void Usage(FILE *to) {
    std::fprintf(
        to, "usage: dravoli-render [--dir DIR] [--flags HEX] [--view X] [--scale N] LEVEL OUT.png\n"
            "LEVEL is a 2048-byte level file or PACK:N (section N of a level pack, from 1).\n"
            "The level's graphic set is loaded from DIR (default: the current directory).\n"
            "Without --view the whole 1584 x 160 level is drawn, else the 320 x 160 view\n"
            "whose left edge is level x X. Display flags default to 2B. --scale 2..8 enlarges\n"
            "the picture by whole pixels.\n");
}

int Fail(const std::string &message) {
    std::fprintf(stderr, "dravoli-render: %s\n", message.c_str());
    return 1;
}

bool ReadWholeFile(const std::string &path, std::vector<uint8_t> &bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ParseInt(const std::string &text, int base, long low, long high, long &value) {
    if (text.empty()) return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, base);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// Reads the level named on the command line into LevelImage.
bool LoadLevel(const std::string &given, std::string &error) {
    std::vector<uint8_t> bytes;
    std::string path = given;
    long section = 0;
    const size_t colon = given.rfind(':');
    if (!std::filesystem::exists(given) && colon != std::string::npos) {
        path = given.substr(0, colon);
        if (!ParseInt(given.substr(colon + 1), 10, 1, 65535, section)) {
            error = "bad section number in " + given;
            return false;
        }
    }
    if (!ReadWholeFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (section == 0) {
        if (bytes.size() != LevelImageBytes) {
            error = path + " is not a level file (" + std::to_string(bytes.size()) +
                    " bytes, a level has 2048)";
            return false;
        }
        std::memcpy(LevelImage.Bytes, bytes.data(), LevelImageBytes);
        return true;
    }
    // Walk the sections: a 10-byte header whose bytes 8-9 give the section size.
    size_t at = 0;
    for (long k = 1;; ++k) {
        if (bytes.size() - at < SectionHeaderBytes) {
            error = path + " has only " + std::to_string(k - 1) + " sections";
            return false;
        }
        const size_t size = static_cast<size_t>(bytes[at + 8]) << 8 | bytes[at + 9];
        if (size < SectionHeaderBytes + 1 || size > bytes.size() - at) {
            error = path + ": section " + std::to_string(k) + " is damaged";
            return false;
        }
        if (k == section) {
            std::vector<uint8_t> level;
            if (!DecodeSectionBytes(bytes.data() + at, size, level)) {
                error = path + ": section " + std::to_string(k) + " does not decode (" +
                        std::string(CodecErrorText(CodecState.CodecError)) + ")";
                return false;
            }
            if (level.size() != LevelImageBytes) {
                error = path + ": section " + std::to_string(k) + " is not a level (" +
                        std::to_string(level.size()) + " bytes)";
                return false;
            }
            std::memcpy(LevelImage.Bytes, level.data(), LevelImageBytes);
            return true;
        }
        at += size;
    }
}

bool WritePng(const std::string &path, int width, int height, const std::vector<uint8_t> &rgb) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

void RecordFailure() {} // CodecError says what happened

} // namespace

int main(int argc, char **argv) {
    std::string dir = ".";
    long flags = 0x2B;
    long view = -1;
    long scale = 1;
    bool haveView = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--dir" || arg == "--flags" || arg == "--view" || arg == "--scale") {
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
    if (positional.size() != 2) {
        Usage(stderr);
        return 1;
    }
    FailureHook = RecordFailure;
    ProgressHook = nullptr;

    std::string error;
    if (!LoadLevel(positional[0], error)) return Fail(error);
    const std::string out = std::filesystem::absolute(positional[1]).string();

    // The set's files are named relative to the directory they live in.
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    if (ec) return Fail("cannot use directory " + dir + ": " + ec.message());
    const int set = LevelImage.Bytes[OffsetGraphicSetNumber + 1];
    if (!GraphicSetPresent(set))
        return Fail("graphic set " + std::to_string(set) + " (ground" + std::to_string(set % 10) +
                    "o.dat with its image file) not found in " + dir);
    std::vector<uint8_t> terrain(ImageStoreBytes), objects(ImageStoreBytes), work(ImageStoreBytes);
    if (!LoadGraphicSet(set, terrain.data(), objects.data(), work.data()))
        return Fail("graphic set " + std::to_string(set) + " could not be loaded" +
                    (CodecState.CodecError
                         ? " (" + std::string(CodecErrorText(CodecState.CodecError)) + ")"
                         : std::string()));

    // Palette: the set's 16 colours, steel in dark red; 6-bit to 8-bit.
    uint8_t palette[256][3] = {};
    for (int e = 0; e < 8; ++e)
        for (int k = 0; k < 3; ++k) {
            palette[e][k] = GroundData[StandardPaletteOffset() + 3 * e + k] & 63;
            palette[8 + e][k] = GroundData[CustomPaletteOffset() + 3 * e + k] & 63;
        }
    palette[SteelPatternColour][0] = 52;

    const int width = haveView ? RenderWidth : LevelAreaWidth;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * RenderHeight * 3);
    std::vector<uint8_t> picture(RenderBytes);
    std::vector<long> views;
    if (haveView)
        views = {view};
    else
        views = {0, 320, 640, 960, LevelAreaWidth - RenderWidth};
    for (const long v : views) {
        RenderLevel(static_cast<int16_t>(v), terrain.data(), objects.data(), picture.data(),
                    static_cast<uint8_t>(flags));
        const long left = haveView ? 0 : v;
        for (int r = 0; r < RenderHeight; ++r)
            for (int c = 0; c < RenderWidth; ++c) {
                const uint8_t *colour = palette[picture[r * RenderWidth + c]];
                uint8_t *px = &rgb[(static_cast<size_t>(r) * width + left + c) * 3];
                for (int k = 0; k < 3; ++k)
                    px[k] = static_cast<uint8_t>(colour[k] << 2 | colour[k] >> 4);
            }
    }
    if (scale > 1) {
        std::vector<uint8_t> big(rgb.size() * scale * scale);
        const size_t bigWidth = static_cast<size_t>(width) * scale;
        for (size_t y = 0; y < RenderHeight * static_cast<size_t>(scale); ++y)
            for (size_t x = 0; x < bigWidth; ++x)
                std::memcpy(&big[(y * bigWidth + x) * 3],
                            &rgb[((y / scale) * width + x / scale) * 3], 3);
        rgb.swap(big);
    }
    if (!WritePng(out, width * static_cast<int>(scale), RenderHeight * static_cast<int>(scale),
                  rgb))
        return Fail("cannot write " + out);
    return 0;
}
