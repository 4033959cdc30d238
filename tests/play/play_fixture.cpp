/*
 * Builds a tiny graphic set of solid pieces and objects, writes it as ground0o.dat and vgagr0.dat,
 * and helps tests build levels on it and read back the trace that dravoli-play prints.
 * WriteFixtureSet fills a fixed-size ground buffer and appends each piece's and each object
 * frame's planes to two image streams. It records each one's start offset before appending, so the
 * offsets and the data stay in step. Each stream is encoded with the codec while the global codec
 * hooks are swapped out. The level helpers only fill free slots of a LevelImageRecord, and
 * PlayFixture writes that record, runs the tool and parses its stdout with ParseTrace.
 */
#include "play_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "codec/codec.h"
#include "gfx/graphic_set.h"
#include "support/e2e.h"
#include "support/level_files.h"

namespace {

void NoFailure() {}

// A solid w x h picture of colour c, as 4 (terrain) or 5 (object) planes.
void AppendSolid(std::vector<uint8_t> &data, int w, int h, int c, int planes) {
    for (int q = 0; q < planes; ++q)
        for (int i = 0; i < h * (w / 8); ++i)
            data.push_back((q < 4 ? (c >> q) & 1 : 1) ? 0xFF : 0x00);
}

void PutLittle(std::vector<uint8_t> &b, int at, int v) {
    b[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
    b[static_cast<size_t>(at) + 1] = static_cast<uint8_t>(v >> 8);
}

// The codec's global failure and progress hooks are swapped out for the encoding and restored
// afterwards. A failed EncodeAndProve is reported as a test failure instead of going through the
// caller's hook.
std::vector<uint8_t> Section(const std::vector<uint8_t> &data) {
    std::vector<uint8_t> out;
    const CodecHook failure = FailureHook, progress = ProgressHook;
    FailureHook = NoFailure;
    ProgressHook = nullptr;
    EXPECT_TRUE(EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), out));
    FailureHook = failure;
    ProgressHook = progress;
    return out;
}

} // namespace

void WriteFixtureSet(const std::string &dir) {
    std::vector<uint8_t> ground(GroundFileBytesVga, 0);
    std::vector<uint8_t> terrain(64, 0), objects(64, 0);
    const int pieces[][2] = {{8, 8}, {64, 8}, {8, 1}, {8, 64}};
    for (int n = 0; n < 4; ++n) {
        // Each piece descriptor stores the width, the height and the little-endian offset that the
        // piece's planes will have in the terrain stream. The 64 leading zero bytes make the first
        // offset 64, and an 8 x 8 piece at 4 planes then moves the next one to 96.
        const int at = 448 + n * TerrainDescriptorBytes;
        ground[at] = static_cast<uint8_t>(pieces[n][0]);
        ground[at + 1] = static_cast<uint8_t>(pieces[n][1]);
        PutLittle(ground, at + 2, static_cast<int>(terrain.size()));
        AppendSolid(terrain, pieces[n][0], pieces[n][1], 9, 4);
    }
    // flags, effect and frames of each object; trigger: 4 x 2 cells at (0, 1).
    const int kinds[][3] = {{2, 1, 1}, {3, 0, 1}, {1, 4, FixtureTrapFrames},
                            {2, 5, 1}, {2, 6, 1}, {2, 7, 1},
                            {2, 8, 1}, {2, 0, 1}};
    for (int n = 0; n < 8; ++n) {
        // Object records are 28 bytes each from offset 0, so the eight end at byte 224.
        const int at = n * 28;
        ground[at] = static_cast<uint8_t>(kinds[n][0]);
        ground[at + 3] = static_cast<uint8_t>(kinds[n][2]);
        ground[at + 4] = 16;
        ground[at + 5] = 8;
        // Bytes in one frame: 16/8 = 2 bytes a row, times 8 rows, times 5 planes gives 80. This is
        // exactly what each AppendSolid(objects, 16, 8, …, 5) call below adds.
        PutLittle(ground, at + 6, 16 / 8 * 8 * 5);
        PutLittle(ground, at + 14, 0);
        PutLittle(ground, at + 16, 1);
        // The entrance's trigger size bytes stay zero.
        if (n != FixEntrance) {
            // The trap's area is one cell wide, so a lemming crosses it quickly.
            ground[at + 18] = n == FixTrap ? 1 : 4;
            ground[at + 19] = 2;
        }
        ground[at + 20] = static_cast<uint8_t>(kinds[n][1]);
        PutLittle(ground, at + 21, static_cast<int>(objects.size()));
        // The trap gets FixtureTrapFrames frames and every other object gets one. The colours run
        // 1 to 7 and then wrap, so FixDecor (n = 7) gets colour 1.
        for (int f = 0; f < kinds[n][2]; ++f)
            AppendSolid(objects, 16, 8, 1 + n % 7, 5);
    }
    // Two tables of eight entries of three equal bytes each are filled with 8*e and 4*e, so entry
    // 7 holds 56 and 28.
    for (int e = 0; e < 8; ++e)
        for (int k = 0; k < 3; ++k) {
            ground[static_cast<size_t>(984 + 3 * e + k)] = static_cast<uint8_t>(8 * e);
            ground[static_cast<size_t>(1008 + 3 * e + k)] = static_cast<uint8_t>(4 * e);
        }
    // The image file is the terrain section followed by the objects section, in that order.
    std::vector<uint8_t> image = Section(terrain);
    const std::vector<uint8_t> second = Section(objects);
    image.insert(image.end(), second.begin(), second.end());
    WriteFileBytes(dir + "/ground0o.dat", ground);
    WriteFileBytes(dir + "/vgagr0.dat", image);
}

LevelImageRecord FixtureLevel(int lemmings, int releaseRate, int minutes) {
    LevelImageRecord level = EmptyLevel();
    SetLevelWord(level, OffsetLemmingCount, static_cast<uint16_t>(lemmings));
    SetLevelWord(level, OffsetRescueCount, static_cast<uint16_t>(lemmings));
    SetLevelWord(level, OffsetReleaseRate, static_cast<uint16_t>(releaseRate));
    SetLevelWord(level, OffsetTimeLimit, static_cast<uint16_t>(minutes));
    return level;
}

void AddPiece(LevelImageRecord &level, int piece, int x, int y) {
    // New pieces go right after the existing ones. The ASSERT stops this helper when all
    // TerrainSlots are used.
    const int slot = TerrainCount(level);
    ASSERT_LT(slot, TerrainSlots);
    WriteTerrainEntry(
        level, slot,
        {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint8_t>(piece), 0});
}

void AddBlocks(LevelImageRecord &level, int x, int y, int w, int h) {
    // This steps in whole 8-pixel blocks, so a w or h that is not a multiple of 8 is rounded up: w
    // 12 gives blocks at x and x+8, which reach x+15.
    for (int by = y; by < y + h; by += 8)
        for (int bx = x; bx < x + w; bx += 8)
            AddPiece(level, Block8x8, bx, by);
}

void AddObject(LevelImageRecord &level, int object, int x, int y) {
    // The first unused slot is filled, so objects keep the order they were added in, apart from
    // gaps left by the level.
    for (int slot = 0; slot < ObjectSlots; ++slot)
        if (!ObjectSlotUsed(level, slot)) {
            WriteObjectEntry(level, slot,
                             {static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<uint8_t>(object), 0});
            SetLevelWord(level, OffsetObjects + slot * 8, static_cast<uint16_t>(x + 16));
            return;
        }
    ADD_FAILURE() << "no free object slot";
}

void AddSteel(LevelImageRecord &level, int x, int y, int w, int h) {
    for (int slot = 0; slot < SteelSlots; ++slot)
        if (!SteelSlotUsed(level, slot)) {
            WriteSteelEntry(level, slot,
                            {static_cast<int16_t>(x), static_cast<int16_t>(y),
                             static_cast<uint8_t>(w), static_cast<uint8_t>(h)});
            return;
        }
    ADD_FAILURE() << "no free steel slot";
}

Trace ParseTrace(const std::string &text) {
    Trace t;
    t.Text = text;
    // Lines starting with "# end:" set Ended only when all three numbers are read. Other lines
    // starting with '#' and blank lines are skipped, and any other line must be an update line or
    // it is reported.
    for (const std::string &line : SplitLines(text)) {
        if (line.rfind("# end:", 0) == 0) {
            t.Ended = std::sscanf(line.c_str(), "# end: update=%d saved=%d dead=%d", &t.EndUpdate,
                                  &t.EndSaved, &t.EndDead) == 3;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        TracedUpdate u{};
        if (std::sscanf(line.c_str(), "f=%d rel=%d out=%d saved=%d dead=%d", &u.F, &u.Released,
                        &u.Out, &u.Saved, &u.Dead) != 5) {
            ADD_FAILURE() << "not a trace line: " << line;
            continue;
        }
        // The lemmings follow the '|'. The number before the colon is read but not kept, so a
        // lemming's place in Lemmings is its index.
        std::istringstream rest(line.substr(line.find('|') + 1));
        std::string item;
        while (rest >> item) {
            TracedLemming l{};
            char state[32] = {};
            int index = 0;
            char dir = 0;
            if (std::sscanf(item.c_str(), "%d:%d,%d,%31[a-z],%c", &index, &l.X, &l.Y, state,
                            &dir) != 5) {
                ADD_FAILURE() << "not a lemming: " << item;
                continue;
            }
            l.State = state;
            l.Dir = dir;
            // An item ending in ",R" marks a lemming that has been removed.
            l.Removed = item.size() > 2 && item.compare(item.size() - 2, 2, ",R") == 0;
            u.Lemmings.push_back(l);
        }
        t.Updates.push_back(u);
    }
    return t;
}

const TracedUpdate &Trace::At(int f) const {
    // This is a linear search by update number, so with --every 7 only 7, 14, … exist and At(5)
    // fails.
    static const TracedUpdate none{};
    for (const TracedUpdate &u : Updates)
        if (u.F == f) return u;
    ADD_FAILURE() << "no update " << f << " in the trace";
    return none;
}

const TracedLemming &Trace::Lem(int f, int i) const {
    // The -999 coordinates and the empty state make a missing lemming easy to spot. When the
    // update is missing, At has already failed and its empty record yields a second failure here.
    static const TracedLemming none{-999, -999, "", '?', false};
    const TracedUpdate &u = At(f);
    if (i < static_cast<int>(u.Lemmings.size())) return u.Lemmings[static_cast<size_t>(i)];
    ADD_FAILURE() << "no lemming " << i << " at update " << f;
    return none;
}

int Trace::FirstIn(int i, const std::string &state, int after) const {
    // The result is the first update after `after` in trace order. Since update numbers start at
    // 1, 0 safely means that none was found.
    for (const TracedUpdate &u : Updates)
        if (u.F > after && i < static_cast<int>(u.Lemmings.size()) &&
            u.Lemmings[static_cast<size_t>(i)].State == state)
            return u.F;
    return 0;
}

Trace PlayFixture(const std::string &dir, const LevelImageRecord &level, int frames,
                  const std::string &script, int every) {
    WriteLevel(dir + "/fixture.lvl", level);
    std::vector<std::string> args = {"fixture.lvl", "--frames", std::to_string(frames), "--every",
                                     std::to_string(every)};
    // "--script" is passed only when there is a script. ExitCode and Err are copied even when the
    // tool fails and its empty stdout parses to no updates.
    if (!script.empty()) args.insert(args.end(), {"--script", script});
    const RunResult r = RunTool("dravoli-play", args, dir);
    Trace t = ParseTrace(r.Out);
    t.ExitCode = r.ExitCode;
    t.Err = r.Err;
    return t;
}
