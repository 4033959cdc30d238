// Our extended graphic set 0: the landscape of assets/sets/extended_set.inc in
// vgaspec0.dat, run-length coded and compressed by our own encoders.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/sets/extended_set.inc"
#include "codec/codec.h"
#include "gfx/extended_picture.h"
#include "tools/dravoli-assets/assets.h"

namespace {

// Installed below as FailureHook while the picture is written, so a codec failure does nothing
// through the hook and is read back afterwards from CodecState.CodecError.
void IgnoreFailure() {} // EncodeAndProve reports through CodecError

// Copies the art's palette and landscape pixels into one picture record, encodes it and compresses
// the result with EncodeAndProve. The section is then decoded again and must equal the record byte
// for byte before it is written under SpecialPictureFileName(0). Each failure prints one line on
// stderr and returns false.
bool WriteSpecialSet(const std::string &dir) {
    const special::SpecialArt art = special::MakeSpecial();
    // Both records are kept in static storage rather than on the stack.
    static SpecialPictureRecord picture;
    std::memcpy(picture.Palette, &art.Palette[0][0], SpecialPaletteBytes);
    std::memcpy(picture.Pixels, art.Landscape.Px.data(), SpecialPictureBytes);
    const std::vector<uint8_t> data = EncodeSpecialPictureData(picture);
    std::vector<uint8_t> section;
    // EncodeAndProve takes a 16-bit length, so a larger encoding is refused here before the cast
    // could cut it short.
    if (data.size() > 0xFFFF ||
        !EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), section)) {
        std::fprintf(stderr, "dravoli-assets: the extended set's picture did not compress: %s\n",
                     std::string(CodecErrorText(CodecState.CodecError)).c_str());
        return false;
    }
    // It must come back as drawn through the editor's own decoder.
    static SpecialPictureRecord back;
    // The whole record is compared, palette and pixels both.
    if (!DecodeSpecialPictureFile(section.data(), section.size(), back) ||
        std::memcmp(&back, &picture, sizeof picture) != 0) {
        std::fprintf(stderr, "dravoli-assets: the extended set's picture does not decode back\n");
        return false;
    }
    return WriteAssetFile(dir + "/" + SpecialPictureFileName(0), section);
}

} // namespace

bool WriteSampleSpecialSet(const std::string &dir) {
    // Both hooks are saved, silenced for the run and restored on success and failure alike,
    // because WriteSpecialSet reports by its return value.
    const CodecHook failure = FailureHook, progress = ProgressHook;
    FailureHook = IgnoreFailure;
    ProgressHook = nullptr;
    const bool ok = WriteSpecialSet(dir);
    FailureHook = failure;
    ProgressHook = progress;
    return ok;
}
