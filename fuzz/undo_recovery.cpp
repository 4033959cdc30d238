// The undo history and the reading of a recovery file on arbitrary input.
// Input: two bytes giving the recovery file's size (mod 2100, so short, whole
// and long files all come), its bytes, then one operation a byte on the
// level and its history: a byte of the level changed and taken as a step,
// undo, redo, the level marked saved, or the recovery file's level restored.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/recovery.h"
#include "level/level_history.h"
#include "level/level_image.h"
#include "platform/scratch_file.h"
#include "platform/whole_file.h"

namespace {

const std::string &Directory() {
    static const std::string dir = [] {
        char name[] = "/tmp/dravoli-fuzz-XXXXXX";
        if (mkdtemp(name) == nullptr) std::abort();
        return std::string(name);
    }();
    return dir;
}

// The file written as an earlier run would have left it, and read back as
// the editor reads it.
bool ReadRecoveryFile(const uint8_t *data, size_t size, LevelImageRecord &level) {
    const std::string path = Directory() + "/dravoli.rec";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    ScratchFile file;
    if (TakeScratchFile(file, path) != ScratchProbe::Taken) std::abort();
    std::vector<uint8_t> bytes;
    const bool read = ReadScratchFile(file, LevelFileMaxBytes, bytes);
    if (read != (size <= LevelFileMaxBytes)) std::abort();
    if (read && (bytes.size() != size || (size > 0 && std::memcmp(bytes.data(), data, size) != 0)))
        std::abort();
    const bool found = read && RecoveryLevelFromBytes(bytes, level);
    if (found && (size != LevelImageBytes || std::memcmp(level.Bytes, data, size) != 0))
        std::abort();
    RemoveScratchFile(file);
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    size_t fileSize = (data[0] | data[1] << 8) % 2100;
    if (fileSize > size - 2) fileSize = size - 2;
    LevelImageRecord restored{};
    const bool found = ReadRecoveryFile(data + 2, fileSize, restored);

    std::memset(LevelImage.Bytes, 0, LevelImageBytes);
    HistoryReset(LevelImage);
    int depth = 0;
    for (size_t at = 2 + fileSize; at < size; ++at) {
        const uint8_t op = data[at];
        const LevelImageRecord before = LevelImage;
        switch (op % 5) {
        case 0:
            LevelImage.Bytes[(op * 131u + at) % LevelImageBytes] ^= static_cast<uint8_t>(op | 1);
            if (HistoryRecordStep(LevelImage) && depth < HistoryStepsKept) ++depth;
            break;
        case 1:
            if (HistoryUndo(LevelImage)) {
                // Undone and redone is where it was.
                if (!HistoryRedo(LevelImage) || !SameLevelImage(LevelImage, before)) std::abort();
                if (!HistoryUndo(LevelImage)) std::abort();
                --depth;
            } else if (depth != 0 || !SameLevelImage(LevelImage, before)) {
                std::abort();
            }
            break;
        case 2:
            if (HistoryRedo(LevelImage)) ++depth;
            break;
        case 3:
            MarkLevelSaved(LevelImage);
            if (LevelHasUnsavedChanges()) std::abort();
            break;
        case 4:
            if (!found) break;
            LevelImage = restored;
            if (HistoryRecordStep(LevelImage) && depth < HistoryStepsKept) ++depth;
            break;
        }
        if (depth < 0 || static_cast<int>(LevelHistory.Undo.size()) != depth) std::abort();
    }
    return 0;
}
