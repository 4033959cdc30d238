/*
 * Picks a small part of sample graphic set 0, or runs a script in the real program. The part
 * pickers load the sample ground and then return the first valid descriptor within the given size.
 * On a failed load or when nothing fits they return the default SamplePart, whose Number is -1,
 * and callers test that with ASSERT_GE. RunScript passes only a zero exit and otherwise reports
 * the code and the error output.
 */
#include "menus/menus_support.h"

#include <algorithm>
#include <cstring>

#include "gfx/graphic_set.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

SamplePart SampleObject(const std::string &dir, int maxWidth, int maxHeight) {
    if (!LoadSampleGround(dir)) return {};
    for (int n = 0; n < ObjectDescriptorCount; ++n)
        if (ObjectDescriptorValid(n) && ObjectWidth(n) <= maxWidth && ObjectHeight(n) <= maxHeight)
            return {n, ObjectWidth(n), ObjectHeight(n)};
    return {};
}

SamplePart SamplePiece(const std::string &dir, int maxWidth, int maxHeight) {
    if (!LoadSampleGround(dir)) return {};
    for (int n = 0; n < TerrainDescriptorCount; ++n)
        if (TerrainDescriptorValid(n) && TerrainWidth(n) <= maxWidth &&
            TerrainHeight(n) <= maxHeight)
            return {n, TerrainWidth(n), TerrainHeight(n)};
    return {};
}

// Escape, a wait, then y. Every menu script ends with this string.
const char *const Quit = "key Escape\nwait 5\nkey y\n";

::testing::AssertionResult RunScript(const std::string &dir, const std::string &script) {
    const RunResult r = RunDravoli(dir, script);
    if (r.ExitCode != 0)
        return ::testing::AssertionFailure() << "exit " << r.ExitCode << ": " << r.Err;
    return ::testing::AssertionSuccess();
}
