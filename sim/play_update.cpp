// One game update: the end test, the clock, the release, every lemming,
// the nuke and the objects' animation, in the DOS game's order.
#include <cstddef>

#include "sim/lemming_step.h"
#include "sim/play_state.h"

namespace {

// Which entrance the i-th lemming (mod 4) leaves by, for 1..4 entrances;
// the original game's A B B A for two. Five or more: only the first.
constexpr int EntranceOrder[4][4] = {
    {0, 0, 0, 0},
    {0, 1, 1, 0},
    {0, 1, 2, 1},
    {0, 1, 2, 3},
};
constexpr int EntranceFootX = 24;
constexpr int EntranceFootY = 14;

bool ParticlesFlying(const PlayRecord &p) {
    for (const Lemming &l : p.Lemmings)
        if (l.ParticleTimer > 0) return true;
    return false;
}

bool LevelEnds(const PlayRecord &p) {
    if (ParticlesFlying(p)) return false;
    return (p.Minutes <= 0 && p.Seconds <= 0) || p.Saved >= p.LemmingCount ||
           p.Removed >= p.LemmingCount || (p.Nuking && LemmingsOut(p) == 0);
}

void TickClock(PlayRecord &p) {
    if (++p.SubCounter < UpdatesPerSecond) return;
    p.SubCounter = 0;
    if (p.Seconds > 0) {
        --p.Seconds;
    } else if (p.Minutes > 0) {
        --p.Minutes;
        p.Seconds = 59;
    }
}

void ReleaseLemming(PlayRecord &p) {
    const int entrances = static_cast<int>(p.Entrances.size());
    if (entrances == 0) return;
    const int slot = entrances > 4 ? 0 : EntranceOrder[entrances - 1][p.Released % 4];
    const PlayObject &e = p.Objects[static_cast<size_t>(p.Entrances[static_cast<size_t>(slot)])];
    Lemming l{};
    l.X = static_cast<int16_t>(e.X + EntranceFootX);
    l.Y = static_cast<int16_t>(e.Y + EntranceFootY);
    l.Dir = 1;
    l.State = LemmingState::Walker; // so that the transition below is made
    Transition(p, l, LemmingState::Faller);
    p.Lemmings.push_back(l);
    ++p.Released;
}

void Release(PlayRecord &p) {
    if (!p.EntrancesOpen || p.Nuking) return;
    if (--p.ReleaseCountdown > 0) return;
    // 99 - RR is never negative here: the rate stays in 1..99.
    p.ReleaseCountdown = (99 - p.ReleaseRate) / 2 + 4;
    if (p.Released < p.LemmingCount) ReleaseLemming(p);
}

void NukeStep(PlayRecord &p) {
    if (!p.Nuking) return;
    const int count = static_cast<int>(p.Lemmings.size());
    while (p.NukeIndex < count && p.Lemmings[static_cast<size_t>(p.NukeIndex)].Removed)
        ++p.NukeIndex;
    if (p.NukeIndex >= count) return;
    Lemming &l = p.Lemmings[static_cast<size_t>(p.NukeIndex++)];
    if (l.BombTimer == 0 && l.State != LemmingState::Splatter && l.State != LemmingState::Exploder)
        l.BombTimer = BombTimerStart;
}

void AnimateObjects(PlayRecord &p) {
    for (PlayObject &o : p.Objects) {
        if (!o.Animating) continue;
        const bool entrance = o.AnimFlags == 3 || o.Number == 1;
        // Entrances were set to frame 1 when they opened this update.
        if (entrance && p.Iteration == EntrancesOpenIteration) continue;
        if (++o.Frame < o.FrameCount) continue;
        o.Frame = 0;
        // An entrance has opened; a trap is idle again.
        if (o.AnimFlags != 2 || entrance) o.Animating = false;
    }
}

} // namespace

void UpdatePlay(PlayRecord &p) {
    if (p.Finished) return;
    ++p.Update;
    if (LevelEnds(p)) {
        p.Finished = true;
        return;
    }
    ++p.Iteration;
    TickClock(p);
    if (p.Iteration == EntrancesOpenIteration) {
        p.EntrancesOpen = true;
        for (int index : p.Entrances) {
            PlayObject &e = p.Objects[static_cast<size_t>(index)];
            e.Animating = true;
            e.Frame = 1;
        }
    }
    Release(p);
    // Lemmings released now are in the list and move in this update; the
    // list may grow only in Release, so indexes stay valid.
    for (Lemming &l : p.Lemmings)
        StepLemming(p, l);
    NukeStep(p);
    AnimateObjects(p);
}

int SavedPercent(const PlayRecord &p) {
    const int total = p.NukeLemmingTotal;
    return total > 0 ? p.Saved * 100 / total : 0;
}

bool PlaySucceeded(const PlayRecord &p) {
    const int total = p.NukeLemmingTotal;
    if (total <= 0) return true;
    return p.Saved * 100 / total >= p.RescueCount * 100 / total;
}
