// Decodes an extended set's picture from arbitrary bytes, both as the whole
// vgaspec file (section and run-length chunks) and as the section's data
// alone, and draws the result.
// Input: the bytes, taken once as a file and once as decoded data.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "codec/codec.h"
#include "gfx/extended_picture.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"

namespace {

void Unexpected() {
    std::abort(); // the picture's decoder never calls the codec's failure hook
}

struct Workspace {
    SpecialPictureRecord Picture;
    std::vector<uint8_t> View = std::vector<uint8_t>(RenderBytes);
    Workspace() {
        FailureHook = Unexpected;
        ProgressHook = nullptr;
        LevelImage = LevelImageRecord{};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Workspace w;
    const bool file = DecodeSpecialPictureFile(data, size, w.Picture);
    if (file && CodecState.CodecError != CodecOk) std::abort();
    if (DecodeSpecialPictureData(data, size, w.Picture)) {
        for (const uint8_t v : w.Picture.Pixels)
            if (v > 7) std::abort();
        const int16_t view = size >= 2 ? static_cast<int16_t>(data[0] << 8 | data[1]) : 0;
        RenderLevel(view, nullptr, nullptr, w.View.data(), ShowTerrain, w.Picture.Pixels);
    }
    return 0;
}
