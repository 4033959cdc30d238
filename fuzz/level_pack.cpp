// Arbitrary bytes as a level pack: the scan and every rewrite of it.
#include <cstdlib>
#include <vector>

#include "codec/codec.h"
#include "pack/level_pack.h"
#include "platform/poll.h"

namespace {
int Failures = 0;
void RecordFailure() {
    ++Failures;
}
} // namespace

// Failures counts calls of the failure hook during one scan; it is zeroed for each input so the
// check below compares only this input's failures with Damaged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    FailureHook = RecordFailure;
    ProgressHook = nullptr;
    TerminateRequest = 0;
    Failures = 0;
    LevelPackRecord pack{};
    pack.Bytes.assign(bytes, bytes + size);
    ScanPackBytes("fuzz.dat", pack);
    // The scan may find no more sections than there are slots, and it must mark the pack damaged
    // exactly when it reported a failure.
    if (pack.Count > PackLevelSlots || (pack.Damaged != 0) != (Failures != 0)) std::abort();
    uint32_t end = PackSectionOffset(pack, pack.Count);
    if (end > size) std::abort();
    if (pack.Count == 0) return 0;
    // Every placement keeps the other sections whole.
    const std::vector<uint8_t> added(20, 0xAB);
    const int n = pack.Count;
    for (int s = 0; s < n; ++s) {
        const uint32_t z = pack.SectionSizes[s];
        // Bytes after the last section count in the rewritten size only when every slot is used.
        const size_t trailer = n == PackLevelSlots ? size - end : 0;
        const uint32_t last = pack.SectionSizes[n - 1];
        if (PackWithoutLevel(pack, s).size() != end - z + trailer) std::abort();
        if (PackWithLevel(pack, PackPlacement::Replace, s, added).size() !=
            end - z + added.size() + trailer)
            std::abort();
        // On a full pack an insert pushes the last section out, so its size is taken off. Example:
        // end 1000, last 300, trailer 5 gives 1000 + 20 + 5 - 300 = 725.
        const size_t inserted = end + added.size() + trailer - (n == PackLevelSlots ? last : 0);
        if (PackWithLevel(pack, PackPlacement::InsertBefore, s, added).size() != inserted)
            std::abort();
        // Inserting after the last slot is not tried.
        if (s < PackLevelSlots - 1 &&
            PackWithLevel(pack, PackPlacement::InsertAfter, s, added).size() != inserted)
            std::abort();
        LevelImageRecord level{};
        // Any section must decode without a crash; the result is not checked.
        DecodePackLevel("fuzz.dat", pack, s, level);
    }
    return 0;
}
