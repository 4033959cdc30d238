/*
 * Builds levels and encoded packs in-process for the pack tests, silences the codec's global hooks
 * for as long as a test runs, and searches a dumped screen for drawn text. TestLevel makes a
 * repeatable level from a seed, SectionOf encodes it through EncodeAndProve, and Join lays
 * sections back to back as pack bytes. QuietCodec swaps FailureHook and ProgressHook when built
 * and restores them when destroyed, while FailureCount, reset by each new QuietCodec, counts the
 * failures reported in between. ScreenHasText briefly redirects DrawSurface, ClipWindow and Screen
 * to render its template, and restores them before it searches.
 */
#include "packs_support.h"

#include <cstring>
#include <map>
#include <random>
#include <set>

#include "codec/codec.h"
#include "platform/font.h"
#include "platform/video.h"

namespace {
// Shared by every QuietCodec and reset by each construction, so a nested one (SectionOf makes its
// own) also zeroes the count seen by an outer one.
int FailureCount = 0;
void CountFailure() {
    ++FailureCount;
}
} // namespace

// The members take the current hooks before the body replaces them, so the destructor can put them
// back; nested instances restore in reverse order.
QuietCodec::QuietCodec() : Failure(FailureHook), Progress(ProgressHook) {
    FailureCount = 0;
    FailureHook = CountFailure;
    ProgressHook = nullptr;
}

QuietCodec::~QuietCodec() {
    FailureHook = Failure;
    ProgressHook = Progress;
}

int QuietFailures() {
    return FailureCount;
}

// The same title and seed always give the same bytes, because mt19937 with a fixed seed yields a
// fixed sequence.
LevelImageRecord TestLevel(const std::string &title, unsigned seed) {
    LevelImageRecord level{};
    std::mt19937 rng(seed);
    SetLevelWord(level, OffsetReleaseRate, static_cast<uint16_t>(rng() % 99));
    SetLevelWord(level, OffsetLemmingCount, static_cast<uint16_t>(1 + rng() % 80));
    SetLevelWord(level, OffsetScreenStart, static_cast<uint16_t>(rng() % 1264));
    // Every slot is cleared first, so only the terrain entries written below count as used.
    for (int slot = 0; slot < ObjectSlots; ++slot)
        ClearObjectSlot(level, slot);
    for (int slot = 0; slot < TerrainSlots; ++slot)
        ClearTerrainSlot(level, slot);
    // Between 20 and 49 terrain entries depending on the seed: seed 50 gives 20 + 50 % 30 = 40.
    for (int slot = 0; slot < 20 + static_cast<int>(seed % 30); ++slot)
        WriteTerrainEntry(level, slot,
                          TerrainEntry{static_cast<int16_t>(rng() % 1500),
                                       static_cast<int16_t>(rng() % 150),
                                       static_cast<uint8_t>(rng() % 20), 0});
    // The title is padded with spaces to TitleLength and cut off if it is longer.
    std::memset(level.Bytes + OffsetTitle, ' ', TitleLength);
    std::memcpy(level.Bytes + OffsetTitle, title.data(),
                std::min<size_t>(title.size(), TitleLength));
    return level;
}

std::vector<uint8_t> SectionOf(const LevelImageRecord &level) {
    QuietCodec quiet;
    std::vector<uint8_t> section;
    EncodeAndProve(level.Bytes, LevelImageBytes, section);
    return section;
}

std::vector<uint8_t> StoredSectionOf(const LevelImageRecord &level) {
    LevelImageRecord marked = level;
    // The version mark is the only difference from SectionOf.
    SetLevelWord(marked, OffsetVersionMark, ProgramVersion);
    return SectionOf(marked);
}

std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>> &parts) {
    std::vector<uint8_t> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> PackOf(const std::vector<LevelImageRecord> &levels) {
    std::vector<std::vector<uint8_t>> parts;
    for (const auto &l : levels)
        parts.push_back(SectionOf(l));
    return Join(parts);
}

std::vector<uint8_t> Bytes(const LevelImageRecord &level) {
    return std::vector<uint8_t>(level.Bytes, level.Bytes + LevelImageBytes);
}

// Each of the first 600 bytes is chosen so that no adjacent pair (previous, next) occurs twice,
// with the fixed offsets keeping their given values.
LevelImageRecord IncompressibleLevel() {
    // Graphic set 0 and no extended set, so that loading it asks nothing.
    const std::map<int, uint8_t> fixed = {{26, 0}, {27, 0}, {28, 0x37}, {29, 0}};
    LevelImageRecord level{};
    std::mt19937 rng(7);
    std::set<int> pairs;
    uint8_t previous = 0x55;
    level.Bytes[0] = previous;
    for (int i = 1; i < 600; ++i) {
        uint8_t next;
        if (auto f = fixed.find(i); f != fixed.end()) {
            next = f->second;
        } else {
            // Before a fixed byte, the candidate must also keep the following pair new; next ==
            // previous == fixed would repeat one pair, and the check catches it because neither
            // pair is in the set yet.
            auto after = fixed.find(i + 1);
            do {
                next = static_cast<uint8_t>(rng());
            } while (pairs.count(previous << 8 | next) ||
                     (after != fixed.end() && (pairs.count(next << 8 | after->second) ||
                                               (next == previous && next == after->second))));
        }
        // Each pair is stored as previous * 256 + next.
        pairs.insert(previous << 8 | next);
        level.Bytes[i] = next;
        previous = next;
    }
    return level;
}

bool ScreenHasText(const std::vector<uint8_t> &pixels, const std::string &text, uint8_t colour) {
    if (pixels.size() < static_cast<size_t>(ScreenBytes) || text.empty()) return false;
    // The text's own pixels, drawn on a scratch copy of the screen.
    std::vector<uint8_t> saved(Screen, Screen + ScreenBytes);
    uint8_t *surface = DrawSurface;
    const ClipWindowRecord clip = ClipWindow;
    DrawSurface = Screen;
    ClipWindow = {0, 319, 0, 199};
    std::memset(Screen, 0, ScreenBytes);
    DrawText(0, 0, 1, text);
    // Each character is taken as a 6 by 6 cell, so "AB" gives a 12 by 6 template.
    const int width = 6 * static_cast<int>(text.size());
    const int height = 6;
    std::vector<bool> ink(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width && x < ScreenWidth; ++x)
            ink[static_cast<size_t>(y * width + x)] = Screen[y * ScreenWidth + x] == 1;
    // Screen, DrawSurface and ClipWindow are restored before the search, leaving drawing state as
    // it was.
    std::memcpy(Screen, saved.data(), ScreenBytes);
    DrawSurface = surface;
    ClipWindow = clip;
    if (width > ScreenWidth) return false;
    // Each position where the template fits is tried; a match needs colour exactly where ink is
    // set and any other value elsewhere in the template.
    for (int y0 = 0; y0 + height <= ScreenHeight; ++y0) {
        for (int x0 = 0; x0 + width <= ScreenWidth; ++x0) {
            bool match = true;
            for (int y = 0; y < height && match; ++y)
                for (int x = 0; x < width && match; ++x)
                    match = (pixels[static_cast<size_t>((y0 + y) * ScreenWidth + x0 + x)] ==
                             colour) == ink[static_cast<size_t>(y * width + x)];
            if (match) return true;
        }
    }
    return false;
}
