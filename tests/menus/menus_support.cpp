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

const char *const Quit = "key Escape\nwait 5\nkey y\n";

::testing::AssertionResult RunScript(const std::string &dir, const std::string &script) {
    const RunResult r = RunDravoli(dir, script);
    if (r.ExitCode != 0)
        return ::testing::AssertionFailure() << "exit " << r.ExitCode << ": " << r.Err;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsCaption(const ScreenDump &d, int x, int y, int w, int h,
                                        const std::string &caption) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    const int len = static_cast<int>(caption.size());
    const std::vector<int> mine =
        TextPixels(x + (w - 6 * len) / 2 + 1, y + (h - 6) / 2 + 1, caption);
    for (int py = y + 1; py < y + h; ++py)
        for (int px = x + 1; px < x + w; ++px) {
            const bool wanted = std::find(mine.begin(), mine.end(), py * 320 + px) != mine.end();
            if ((d.At(px, py) == ColButtonCaption) != wanted)
                return ::testing::AssertionFailure() << "\"" << caption << "\": pixel (" << px
                                                     << ", " << py << ") is " << int(d.At(px, py));
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsText(const ScreenDump &d, int x, int y, const std::string &text,
                                     uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int i : TextPixels(x, y, text))
        if (d.Pixels[i] != colour)
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" missing at (" << i % 320 << ", " << i / 320 << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameArea(const ScreenDump &a, const ScreenDump &b, int x1, int y1,
                                    int x2, int y2) {
    if (!a.Ok || !b.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.At(x, y) != b.At(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): " << int(a.At(x, y))
                       << " vs " << int(b.At(x, y));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AreaLacks(const ScreenDump &d, int x1, int y1, int x2, int y2,
                                     uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (d.At(x, y) == colour)
                return ::testing::AssertionFailure()
                       << "colour " << int(colour) << " at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}
