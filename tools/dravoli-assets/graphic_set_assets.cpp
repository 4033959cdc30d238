// Our two sample graphic sets, built from the art programs in assets/sets/:
// set 0 in the VGA layout (1056-byte ground0o.dat, vgagr0.dat) and set 1 in
// the older layout (1040-byte ground1o.dat, ground1.dat).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "assets/sets/castle_set.inc"
#include "assets/sets/earth_set.inc"
#include "codec/codec.h"
#include "gfx/graphic_set.h"
#include "tools/dravoli-assets/assets.h"
#include "tools/dravoli-assets/sample_sets.h"

namespace {

// Appends a picture as planes (bit 7 of a byte is the leftmost pixel); a
// fifth plane, when asked for, is the mask of the non-transparent pixels.
int AppendPlanar(std::vector<uint8_t> &data, const art::Picture &p, int planes) {
    const int offset = static_cast<int>(data.size());
    const int wb = p.W / 8;
    for (int q = 0; q < planes; ++q)
        for (int y = 0; y < p.H; ++y)
            for (int b = 0; b < wb; ++b) {
                uint8_t v = 0;
                for (int m = 0; m < 8; ++m) {
                    const int c = p.Get(b * 8 + m, y);
                    const bool bit = q < 4 ? (c >> q) & 1 : c != 0;
                    if (bit) v |= static_cast<uint8_t>(0x80 >> m);
                }
                data.push_back(v);
            }
    return offset;
}

// Object 0 of every set is its exit: its descriptor says so (byte 20, the
// effect a lemming meets there), as the game's own sets do.
constexpr int ExitObject = 0;
constexpr int TriggerEffectByte = 20;

void PutLittle(std::vector<uint8_t> &bytes, int at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

bool BuildGraphicSet(const art::SetArt &set, bool vga, BuiltGraphicSet &out) {
    const int variant = vga ? 16 : 0;
    out.Ground.assign(vga ? GroundFileBytesVga : GroundFileBytesOld, 0);
    out.TerrainData.clear();
    out.ObjectData.clear();
    if (set.Pieces.size() > TerrainDescriptorCount || set.Objects.size() > ObjectDescriptorCount)
        return false;
    // A blank lead-in keeps the start of each section compressible, which
    // the decoder needs (it refuses streams that run ahead of the data).
    out.TerrainData.assign(64, 0);
    out.ObjectData.assign(64, 0);

    const int descriptorLength = 27 + variant / 16;
    for (size_t i = 0; i < set.Objects.size(); ++i) {
        const art::ObjectArt &o = set.Objects[i];
        const int at = static_cast<int>(i) * descriptorLength;
        const int offset = static_cast<int>(out.ObjectData.size());
        for (const art::Picture &f : o.Frames)
            AppendPlanar(out.ObjectData, f, 5);
        // How it acts in play: animation, trigger area and effect.
        out.Ground[at] = o.Play.Animation;
        out.Ground[at + 3] = static_cast<uint8_t>(o.Frames.size());
        PutLittle(out.Ground, at + 14, static_cast<uint16_t>(o.Play.Left));
        PutLittle(out.Ground, at + 16, static_cast<uint16_t>(o.Play.Top));
        out.Ground[at + 18] = o.Play.Width;
        out.Ground[at + 19] = o.Play.Height;
        out.Ground[at + 20] = o.Play.Effect;
        out.Ground[at + 4] = static_cast<uint8_t>(o.Frames[0].W);
        out.Ground[at + 5] = static_cast<uint8_t>(o.Frames[0].H);
        PutLittle(out.Ground, at + 21, offset);
        if (static_cast<int>(i) == ExitObject)
            out.Ground[at + TriggerEffectByte] = TriggerEffectExit;
    }
    for (size_t i = 0; i < set.Pieces.size(); ++i) {
        const art::Picture &p = set.Pieces[i].second;
        const int at = 432 + variant + static_cast<int>(i) * TerrainDescriptorBytes;
        const int offset = AppendPlanar(out.TerrainData, p, 4);
        // The second offset names the piece's mask plane, stored behind it.
        const int mask = static_cast<int>(out.TerrainData.size());
        std::vector<uint8_t> planes;
        AppendPlanar(planes, p, 5);
        out.TerrainData.insert(out.TerrainData.end(), planes.end() - p.H * (p.W / 8), planes.end());
        out.Ground[at] = static_cast<uint8_t>(p.W);
        out.Ground[at + 1] = static_cast<uint8_t>(p.H);
        PutLittle(out.Ground, at + 2, offset);
        PutLittle(out.Ground, at + 4, mask);
    }
    for (int e = 0; e < 8; ++e)
        for (int k = 0; k < 3; ++k) {
            out.Ground[968 + variant + 3 * e + k] = set.Custom[e][k];
            out.Ground[992 + variant + 3 * e + k] = set.Standard[e][k];
        }
    return out.TerrainData.size() <= ImageStoreBytes && out.ObjectData.size() <= ImageStoreBytes;
}

std::vector<art::SetArt> SampleSetArt() {
    return {earth::MakeSet(), castle::MakeSet()};
}

namespace {

void IgnoreFailure() {} // EncodeAndProve and the loader report through CodecError

// Set n, as written into dir, loads through the editor's own loader and gives
// back every picture of its art.
bool LoadsBack(const std::string &dir, int n, const art::SetArt &set) {
    std::error_code ec;
    const std::filesystem::path previous = std::filesystem::current_path(ec);
    if (ec) return false;
    std::filesystem::current_path(dir, ec);
    if (ec) return false;
    const std::vector<uint8_t> ground(GroundData, GroundData + GroundDataBytes);
    const uint8_t variant = GroundVariant;
    std::vector<uint8_t> terrain(ImageStoreBytes), objects(ImageStoreBytes), work(ImageStoreBytes);
    bool ok =
        GraphicSetPresent(n) && LoadGraphicSet(n, terrain.data(), objects.data(), work.data());
    for (size_t i = 0; ok && i < set.Pieces.size(); ++i) {
        const art::Picture &p = set.Pieces[i].second;
        std::vector<uint8_t> preview(p.Px.size());
        ExtractPiecePreview(preview.data(), terrain.data(), static_cast<int>(i));
        ok = preview == p.Px;
    }
    for (size_t i = 0; ok && i < set.Objects.size(); ++i)
        for (size_t f = 0; ok && f < set.Objects[i].Frames.size(); ++f) {
            const art::Picture &p = set.Objects[i].Frames[f];
            std::vector<uint8_t> preview(p.Px.size());
            ExtractObjectPreview(preview.data(), objects.data(), static_cast<int>(f),
                                 static_cast<int>(i));
            ok = preview == p.Px;
        }
    std::memcpy(GroundData, ground.data(), GroundDataBytes);
    GroundVariant = variant;
    std::filesystem::current_path(previous, ec);
    return ok && !ec;
}

bool WriteSets(const std::string &dir, const std::vector<art::SetArt> &sets) {
    for (int n = 0; n < 2; ++n) {
        const bool vga = n == 0;
        BuiltGraphicSet built;
        if (!BuildGraphicSet(sets[n], vga, built)) {
            std::fprintf(stderr, "dravoli-assets: graphic set %d does not fit its stores\n", n);
            return false;
        }
        std::vector<uint8_t> terrain, objects;
        if (!EncodeAndProve(built.TerrainData.data(),
                            static_cast<uint16_t>(built.TerrainData.size()), terrain) ||
            !EncodeAndProve(built.ObjectData.data(), static_cast<uint16_t>(built.ObjectData.size()),
                            objects)) {
            std::fprintf(stderr, "dravoli-assets: graphic set %d did not compress: %s\n", n,
                         std::string(CodecErrorText(CodecState.CodecError)).c_str());
            return false;
        }
        // Terrain is section 1 of vgagr<N>.dat but section 2 of ground<N>.dat.
        std::vector<uint8_t> image = vga ? terrain : objects;
        const std::vector<uint8_t> &second = vga ? objects : terrain;
        image.insert(image.end(), second.begin(), second.end());
        const std::string d = std::to_string(n);
        if (!WriteAssetFile(dir + "/ground" + d + "o.dat", built.Ground)) return false;
        if (!WriteAssetFile(dir + (vga ? "/vgagr" : "/ground") + d + ".dat", image)) return false;
        if (!LoadsBack(dir, n, sets[n])) {
            std::fprintf(stderr, "dravoli-assets: graphic set %d does not load back\n", n);
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteSampleGraphicSets(const std::string &dir) {
    const std::vector<art::SetArt> sets = SampleSetArt();
    const CodecHook failure = FailureHook, progress = ProgressHook;
    FailureHook = IgnoreFailure;
    ProgressHook = nullptr;
    const bool ok = WriteSets(dir, sets);
    FailureHook = failure;
    ProgressHook = progress;
    return ok;
}
