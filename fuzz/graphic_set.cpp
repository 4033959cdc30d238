// Loads a graphic set from arbitrary ground and image files and draws an
// arbitrary level with it.
// Input: 4 bytes (bit 0 of byte 0: the 1040-byte layout; byte 1: display
// flags; bytes 2-3: view x), the ground file (1056 or 1040 bytes), the level
// (2048 bytes), then the image file (the rest). Short parts are zero-padded.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "pack/codec.h"

namespace {

void RecordFailure() {} // CodecError keeps the code

bool WriteAll(const char *name, const uint8_t *data, size_t size) {
    FILE *f = std::fopen(name, "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

struct Workspace {
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Work = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Picture = std::vector<uint8_t>(RenderBytes);
    std::vector<uint8_t> Preview = std::vector<uint8_t>(256 * 256);
    std::string Dir;
    Workspace() {
        char dir[] = "/tmp/dravoli-fuzz-gfx-XXXXXX";
        if (mkdtemp(dir) == nullptr) std::abort();
        Dir = dir;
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

    // The set's files are opened by name in the current directory; libFuzzer
    // reads its corpus by relative paths, so change back afterwards.
    char previous[4096];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(w.Dir.c_str()) != 0) std::abort();
    std::remove("vgagr0.dat");
    std::remove("ground0.dat");
    if (!WriteAll("ground0o.dat", in.data() + 4, groundSize) ||
        !WriteAll(old ? "ground0.dat" : "vgagr0.dat", in.data() + fixed, in.size() - fixed))
        std::abort();
    std::memcpy(LevelImage.Bytes, in.data() + 4 + groundSize, LevelImageBytes);

    if (!GraphicSetPresent(0)) std::abort();
    LoadGraphicSet(0, w.Terrain.data(), w.Objects.data(), w.Work.data());
    if (chdir(previous) != 0) std::abort();
    // Whatever was loaded (or left from earlier inputs) must draw safely.
    RenderLevel(view, w.Terrain.data(), w.Objects.data(), w.Picture.data(), flags);
    for (int n = 0; n < TerrainDescriptorCount; ++n)
        ExtractPiecePreview(w.Preview.data(), w.Terrain.data(), n);
    for (int n = 0; n < ObjectDescriptorCount; ++n)
        ExtractObjectPreview(w.Preview.data(), w.Objects.data(), view & 0xFF, n);
    return 0;
}
