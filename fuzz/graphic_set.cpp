// Loads a graphic set from arbitrary ground and image file contents and draws
// an arbitrary level with it.
// Input: 4 bytes (bit 0 of byte 0: the 1040-byte layout; byte 1: display
// flags; bytes 2-3: view x), the ground file (1056 or 1040 bytes), the level
// (2048 bytes), then the image file (the rest). Short parts are zero-padded.
#include <cstdint>
#include <cstring>
#include <vector>

#include "codec/codec.h"
#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "level/renderer.h"

namespace {

void RecordFailure() {} // CodecError keeps the code

struct Workspace {
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Work = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Picture = std::vector<uint8_t>(RenderBytes);
    std::vector<uint8_t> Preview = std::vector<uint8_t>(256 * 256);
    Workspace() {
        FailureHook = RecordFailure;
        ProgressHook = nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Workspace w;
    std::vector<uint8_t> in(data, data + size);
    const bool old = !in.empty() && (in[0] & 1);
    const size_t groundSize = old ? GroundFileBytesOld : GroundFileBytesVga;
    const size_t fixed = 4 + groundSize + LevelImageBytes;
    if (in.size() < fixed) in.resize(fixed, 0);
    const uint8_t flags = in[1];
    const auto view = static_cast<int16_t>(in[2] << 8 | in[3]);
    std::memcpy(LevelImage.Bytes, in.data() + 4 + groundSize, LevelImageBytes);

    LoadGraphicSetBytes(in.data() + 4, groundSize, in.data() + fixed, in.size() - fixed,
                        old ? "ground0.dat" : "vgagr0.dat", w.Terrain.data(), w.Objects.data(),
                        w.Work.data());
    // Whatever was loaded (or left from earlier inputs) must draw safely.
    RenderLevel(view, w.Terrain.data(), w.Objects.data(), w.Picture.data(), flags);
    for (int n = 0; n < TerrainDescriptorCount; ++n)
        ExtractPiecePreview(w.Preview.data(), w.Terrain.data(), n);
    for (int n = 0; n < ObjectDescriptorCount; ++n)
        ExtractObjectPreview(w.Preview.data(), w.Objects.data(), view & 0xFF, n);
    return 0;
}
