// What the player does between updates: skills, the release rate, the nuke,
// and which lemming the cursor points at.
#include <algorithm>
#include <initializer_list>

#include "sim/lemming_step.h"
#include "sim/play_state.h"

namespace {

using S = LemmingState;

// Searches the braced list from first to last, so an empty list gives false; each skill case below
// lists the states it accepts or rejects this way.
bool In(S s, std::initializer_list<S> states) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

// A one-way-left cell stands against every direction but -1, and a one-way-right cell against
// every direction but 1. So a lemming with Dir 1 facing CellOneWayLeft gives true, and the basher
// and miner checks refuse it.
bool OneWayAgainst(uint8_t cell, int dir) {
    return (cell == CellOneWayLeft && dir != -1) || (cell == CellOneWayRight && dir != 1);
}

// Whether the lemming takes the skill, and what it does to it.
bool Apply(PlayRecord &p, Lemming &l, Skill skill) {
    // Every refusal returns before the lemming is touched. AssignSkill relies on this: it spends a
    // skill only when this returns true.
    switch (skill) {
    case Skill::Climber:
    case Skill::Floater: {
        if (In(l.State, {S::Blocker, S::Splatter, S::Exploder})) return false;
        // The climber and floater abilities are flags kept alongside the current state, so a
        // second grant of the same one is refused, while a lemming may hold both.
        bool &flag = skill == Skill::Climber ? l.IsClimber : l.IsFloater;
        if (flag) return false;
        flag = true;
        // The original game: a shrugger given a climber walks on in its
        // shrug animation.
        if (skill == Skill::Climber && l.State == S::Shrugger) l.State = S::Walker;
        return true;
    }
    case Skill::Bomber:
        // A lemming whose BombTimer is already running is refused, so a second bomber cannot
        // restart its countdown, whether the first came from this skill or from NukeStep.
        if (In(l.State, {S::Ohno, S::Exploder, S::Burner, S::Splatter}) || l.BombTimer != 0)
            return false;
        l.BombTimer = BombTimerStart;
        return true;
    case Skill::Blocker:
        // No list of accepted states includes the state its own skill leads to, so giving a
        // lemming the job it is already doing is refused.
        if (!In(l.State, {S::Walker, S::Shrugger, S::Builder, S::Basher, S::Miner, S::Digger}) ||
            !BlockerFieldFree(p, l))
            return false;
        Transition(p, l, S::Blocker);
        return true;
    case Skill::Builder:
        if (!In(l.State, {S::Walker, S::Shrugger, S::Basher, S::Miner, S::Digger}) ||
            l.Y - FootY(l) < HeadLimit)
            return false;
        Transition(p, l, S::Builder);
        return true;
    case Skill::Basher:
        if (!In(l.State, {S::Walker, S::Shrugger, S::Builder, S::Miner, S::Digger}) ||
            l.Front == CellSteel || OneWayAgainst(l.Front, l.Dir))
            return false;
        Transition(p, l, S::Basher);
        return true;
    case Skill::Miner:
        if (!In(l.State, {S::Walker, S::Shrugger, S::Builder, S::Basher, S::Digger}) ||
            l.Front == CellSteel || l.Below == CellSteel || OneWayAgainst(l.Front, l.Dir))
            return false;
        Transition(p, l, S::Miner);
        return true;
    case Skill::Digger:
        if (!In(l.State, {S::Walker, S::Shrugger, S::Builder, S::Basher, S::Miner}) ||
            l.Below == CellSteel)
            return false;
        Transition(p, l, S::Digger);
        return true;
    }
    return false;
}

// Busy lemmings are the ones LemmingUnderCursor prefers when several overlap the cursor.
bool Busy(S s) {
    return In(s, {S::Blocker, S::Builder, S::Shrugger, S::Basher, S::Miner, S::Digger, S::Ohno});
}

} // namespace

// The checks run in order: a finished play, then a bad or removed index, then an empty skill
// count, then Apply. The count is lowered only on Done.
AssignResult AssignSkill(PlayRecord &play, int lemming, Skill skill) {
    if (play.Finished) return AssignResult::Refused;
    if (lemming < 0 || lemming >= static_cast<int>(play.Lemmings.size()) ||
        play.Lemmings[static_cast<size_t>(lemming)].Removed)
        return AssignResult::NoLemming;
    int &count = play.SkillCounts[static_cast<int>(skill)];
    if (count <= 0) return AssignResult::NoSkillLeft;
    if (!Apply(play, play.Lemmings[static_cast<size_t>(lemming)], skill))
        return AssignResult::Refused;
    --count;
    return AssignResult::Done;
}

void SetReleaseRate(PlayRecord &play, int rate) {
    // A rate under MinReleaseRate becomes MinReleaseRate, and one over 99 becomes 99, which keeps
    // Release's countdown arithmetic in range.
    play.ReleaseRate = std::clamp(rate, play.MinReleaseRate, 99);
}

void StartNuke(PlayRecord &play) {
    // A second call while nuking does nothing, so NukeIndex is not sent back to the first lemming.
    if (play.Nuking || play.Finished) return;
    play.Nuking = true;
    play.NukeIndex = 0;
}

// The list is scanned front to back, so among overlapping lemmings the last busy one and the last
// free one win. With freeOnly set, busy lemmings are never returned. Otherwise a busy hit comes
// first, and *second is given the free hit, or -1.
int LemmingUnderCursor(const PlayRecord &play, int cx, int cy, bool freeOnly, int *second) {
    int busy = -1, free = -1;
    for (int i = 0; i < static_cast<int>(play.Lemmings.size()); ++i) {
        const Lemming &l = play.Lemmings[static_cast<size_t>(i)];
        if (l.Removed) continue;
        const AnimationShape &s = AnimationShapes[static_cast<int>(l.Anim)];
        const int left = l.X - s.FootX, top = l.Y - s.FootY;
        // The hit box is 13 x 13, edges included. With X 100 and FootX 8, left is 92, so cx from
        // 92 to 104 hits.
        if (cx < left || cx > left + 12 || cy < top || cy > top + 12) continue;
        (Busy(l.State) ? busy : free) = i;
    }
    if (second != nullptr) *second = -1;
    if (freeOnly) return free;
    if (busy >= 0) {
        if (second != nullptr) *second = free;
        return busy;
    }
    return free;
}
