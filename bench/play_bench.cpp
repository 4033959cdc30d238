// One game update with 80 lemmings at work (digging, bashing, mining,
// building, climbing, walking): the play screen runs 17 a second, and
// dravoli-play runs thousands; the aim is at most 50 microseconds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "level/level_image.h"
#include "sim/lemming_art.h"
#include "sim/play_state.h"

namespace {

// Ground from row 100 down with a wall every 160 pixels, four entrances,
// 80 lemmings at rate 99, every skill 99 times.
std::unique_ptr<PlayRecord> BusyPlay() {
    UseOwnLemmingArt();
    LevelImageRecord level{};
    SetLevelWord(level, OffsetReleaseRate, 99);
    SetLevelWord(level, OffsetLemmingCount, 80);
    SetLevelWord(level, OffsetRescueCount, 40);
    SetLevelWord(level, OffsetTimeLimit, 9);
    for (int k = 0; k < 8; ++k)
        SetLevelWord(level, OffsetSkillCounts + 2 * k, 99);
    std::memset(level.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
    for (int e = 0; e < 4; ++e)
        WriteObjectEntry(level, e, {static_cast<int16_t>(100 + e * 360), 70, 1, 0});
    auto play = std::make_unique<PlayRecord>();
    StartPlay(*play, level, nullptr);
    for (int y = 100; y < WorldHeight; ++y)
        std::memset(play->Terrain + y * WorldWidth, 9, WorldWidth);
    for (int x = 60; x < WorldWidth; x += 160)
        for (int y = 40; y < 100; ++y)
            std::memset(play->Terrain + y * WorldWidth + x, 10, 24);
    // Release them all and set them to work as they land.
    const Skill jobs[] = {Skill::Digger, Skill::Basher, Skill::Miner, Skill::Builder,
                          Skill::Climber};
    while (play->Released < 80 || play->Update < 420) {
        UpdatePlay(*play);
        for (size_t i = 0; i < play->Lemmings.size(); ++i)
            if (play->Lemmings[i].State == LemmingState::Walker)
                AssignSkill(*play, static_cast<int>(i), jobs[i % 5]);
    }
    return play;
}

void BM_UpdateWith80Lemmings(benchmark::State &state) {
    static const std::unique_ptr<PlayRecord> start = BusyPlay();
    auto play = std::make_unique<PlayRecord>(*start);
    int run = 0;
    for (auto _ : state) {
        // A fresh copy every 64 updates keeps them all at work.
        if (++run == 64) {
            state.PauseTiming();
            *play = *start;
            run = 0;
            state.ResumeTiming();
        }
        UpdatePlay(*play);
        benchmark::DoNotOptimize(play->Lemmings.data());
    }
    state.counters["out"] = LemmingsOut(*start);
}
BENCHMARK(BM_UpdateWith80Lemmings);

// A five-minute level played to its end, as dravoli-play does it.
void BM_FiveMinuteLevel(benchmark::State &state) {
    static const std::unique_ptr<PlayRecord> start = BusyPlay();
    auto play = std::make_unique<PlayRecord>();
    for (auto _ : state) {
        *play = *start;
        for (int f = 0; f < 5 * 60 * UpdatesPerSecond && !play->Finished; ++f)
            UpdatePlay(*play);
        benchmark::DoNotOptimize(play->Saved);
    }
}
BENCHMARK(BM_FiveMinuteLevel)->Unit(benchmark::kMillisecond);

} // namespace
