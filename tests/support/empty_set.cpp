/*
 * Writes a graphic set the loader accepts but that has nothing to draw: an all-zero ground file
 * and a picture file of two encoded sections.
 */
#include "support/empty_set.h"

#include <vector>

#include "codec/codec.h"
#include "support/e2e.h"

::testing::AssertionResult WriteEmptySet(const std::string &dir, int n) {
    WriteFileBytes(dir + "/ground" + std::to_string(n) + "o.dat", std::vector<uint8_t>(1056, 0));
    std::vector<uint8_t> image;
    const uint8_t data[16] = {};
    // Both sections encode the same 16 zero bytes and are appended back to back.
    for (int s = 0; s < 2; ++s) {
        std::vector<uint8_t> section;
        if (!EncodeAndProve(data, sizeof data, section))
            return ::testing::AssertionFailure() << "the codec refused an empty section";
        image.insert(image.end(), section.begin(), section.end());
    }
    WriteFileBytes(dir + "/vgagr" + std::to_string(n) + ".dat", image);
    return ::testing::AssertionSuccess();
}
