// The level check's findings and their removal on an arbitrary level and
// arbitrary ground data.
// Input: byte 0 (bit 0: the 1040-byte layout), the ground data (1056 bytes),
// then the level (2048 bytes). Short parts are zero-padded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_check.h"
#include "level/level_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<uint8_t> input(1 + GroundDataBytes + LevelImageBytes, 0);
    std::memcpy(input.data(), data, size < input.size() ? size : input.size());
    GroundVariant = (input[0] & 1) ? 0 : 16;
    std::memcpy(GroundData, input.data() + 1, GroundDataBytes);
    std::memcpy(LevelImage.Bytes, input.data() + 1 + GroundDataBytes, LevelImageBytes);
    EditorState.Selection.Type = PartTerrain;
    EditorState.Selection.Index = 7;

    const int terrainBefore = TerrainCount(LevelImage);
    int terrainRemoved = 0;
    for (uint8_t kind : CheckKindOrder) {
        const std::vector<int16_t> found = FindLevelProblems(LevelImage, kind);
        for (size_t k = 1; k < found.size(); ++k)
            if (found[k] <= found[k - 1]) std::abort(); // ascending, no repeats
        if (CheckKindPartType(kind) == PartTerrain)
            terrainRemoved += static_cast<int>(found.size());
        RemoveFoundParts(kind, found);
        // What was removed is gone: the same kind finds nothing again.
        if (!FindLevelProblems(LevelImage, kind).empty()) std::abort();
    }
    if (TerrainCount(LevelImage) != terrainBefore - terrainRemoved) std::abort();
    if (EditorState.Selection.Type != PartTerrain || EditorState.Selection.Index != 7) std::abort();
    return 0;
}
