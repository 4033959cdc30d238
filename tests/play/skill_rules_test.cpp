// Which lemmings take which skill, and which lemming the cursor offers one
// to: the rules of the play screen's clicks, on lemmings set up directly.
#include <gtest/gtest.h>

#include <memory>

#include "level/level_image.h"
#include "sim/play_state.h"

namespace {

// A play on an otherwise all-zero level, with 10 lemmings and 2 of every skill, started with a
// null third argument. Tests push lemmings straight into Lemmings instead of letting them be
// released.
std::unique_ptr<PlayRecord> EmptyPlay() {
    UseOwnLemmingArt();
    LevelImageRecord level{};
    for (int k = 0; k < SkillTypeCount; ++k)
        SetLevelWord(level, OffsetSkillCounts + 2 * k, 2);
    SetLevelWord(level, OffsetLemmingCount, 10);
    auto play = std::make_unique<PlayRecord>();
    StartPlay(*play, level, nullptr);
    return play;
}

// The lemming faces Dir 1, and every field not set here stays zero.
Lemming At(int x, int y, LemmingState s, Animation a) {
    Lemming l{};
    l.X = static_cast<int16_t>(x);
    l.Y = static_cast<int16_t>(y);
    l.Dir = 1;
    l.State = s;
    l.Anim = a;
    return l;
}

// Each case starts a new play, so skill counts never carry over. A taken skill drops its count
// from 2 to 1.
TEST(SkillRules, EachSkillTakesOnlyTheStatesTheGameAllows) {
    using S = LemmingState;
    struct Case {
        Skill Given;
        S State;
        Animation Anim;
        bool Taken;
    } cases[] = {
        {Skill::Climber, S::Faller, Animation::FallerRight, true},
        {Skill::Climber, S::Blocker, Animation::Blocker, false},
        {Skill::Floater, S::Splatter, Animation::Splatter, false},
        {Skill::Bomber, S::Drowner, Animation::Drowner, true},
        {Skill::Bomber, S::Ohno, Animation::Ohno, false},
        {Skill::Blocker, S::Faller, Animation::FallerRight, false},
        {Skill::Blocker, S::Digger, Animation::Digger, true},
        {Skill::Builder, S::Builder, Animation::BuilderRight, false},
        {Skill::Builder, S::Basher, Animation::BasherRight, true},
        {Skill::Basher, S::Builder, Animation::BuilderRight, true},
        {Skill::Basher, S::Climber, Animation::ClimberRight, false},
        {Skill::Miner, S::Shrugger, Animation::ShruggerRight, true},
        {Skill::Digger, S::Jumper, Animation::JumperRight, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(SkillName(c.Given)) + " to a " + LemmingStateName(c.State));
        auto play = EmptyPlay();
        play->Lemmings.push_back(At(100, 100, c.State, c.Anim));
        const AssignResult r = AssignSkill(*play, 0, c.Given);
        EXPECT_EQ(r == AssignResult::Done, c.Taken);
        // A refusal costs nothing.
        EXPECT_EQ(play->SkillCounts[static_cast<int>(c.Given)], c.Taken ? 1 : 2);
    }
}

// The cells stored in Below and Front decide the refusal. Steel below blocks both downward skills,
// and a one-way arrow blocks bashing only when it points against the lemming.
TEST(SkillRules, StoredCellsRefuseDiggingIntoSteelAndAgainstArrows) {
    auto play = EmptyPlay();
    Lemming l = At(100, 100, LemmingState::Walker, Animation::WalkerRight);
    l.Below = CellSteel;
    play->Lemmings.push_back(l);
    EXPECT_EQ(AssignSkill(*play, 0, Skill::Digger), AssignResult::Refused);
    EXPECT_EQ(AssignSkill(*play, 0, Skill::Miner), AssignResult::Refused);
    play->Lemmings[0].Below = CellNone;
    play->Lemmings[0].Front = CellOneWayLeft; // against a lemming going right
    EXPECT_EQ(AssignSkill(*play, 0, Skill::Basher), AssignResult::Refused);
    play->Lemmings[0].Front = CellOneWayRight;
    EXPECT_EQ(AssignSkill(*play, 0, Skill::Basher), AssignResult::Done);
}

// With 2 climbers, lemming 0 takes one, refuses a second because it already climbs, and lemming 1
// takes the last. Lemming 2 then finds none left. Index 7 is past the three lemmings, so the
// result is NoLemming even though floaters remain.
TEST(SkillRules, SkillsRunOutAndClimbersAreNotGivenTwice) {
    auto play = EmptyPlay();
    for (int i = 0; i < 3; ++i)
        play->Lemmings.push_back(
            At(100 + 20 * i, 100, LemmingState::Walker, Animation::WalkerRight));
    EXPECT_EQ(AssignSkill(*play, 0, Skill::Climber), AssignResult::Done);
    EXPECT_EQ(AssignSkill(*play, 0, Skill::Climber), AssignResult::Refused);
    EXPECT_EQ(AssignSkill(*play, 1, Skill::Climber), AssignResult::Done);
    EXPECT_EQ(AssignSkill(*play, 2, Skill::Climber), AssignResult::NoSkillLeft);
    EXPECT_EQ(AssignSkill(*play, 7, Skill::Floater), AssignResult::NoLemming);
}

// For the lemming at (100, 100) the box runs over x 92..104 and y 90..102, and the boxes of
// lemmings 0–2 all hold (100, 95). Lemming 1 is the only busy one and lemming 2 is the last
// walker, which gives 1 and a second choice of 2.
TEST(SkillRules, TheCursorOffersTheLastBusyLemmingElseTheLastOther) {
    auto play = EmptyPlay();
    // Three lemmings whose 13 x 13 boxes (from x-8, y-10) hold the point (100, 95).
    play->Lemmings.push_back(At(100, 100, LemmingState::Walker, Animation::WalkerRight));
    play->Lemmings.push_back(At(102, 100, LemmingState::Builder, Animation::BuilderRight));
    play->Lemmings.push_back(At(98, 100, LemmingState::Walker, Animation::WalkerRight));
    play->Lemmings.push_back(At(200, 100, LemmingState::Walker, Animation::WalkerRight));
    int second = -9;
    EXPECT_EQ(LemmingUnderCursor(*play, 100, 95, false, &second), 1);
    EXPECT_EQ(second, 2);
    // The right button held: only those not busy.
    EXPECT_EQ(LemmingUnderCursor(*play, 100, 95, true, &second), 2);
    // The box's edges: x-8 .. x+4 and y-10 .. y+2 of the one at (200, 100).
    EXPECT_EQ(LemmingUnderCursor(*play, 192, 90, false, nullptr), 3);
    // The corner (204, 102) is x+4, y+2 and still inside. One more pixel in x or in y is outside,
    // and no lemming is offered.
    EXPECT_EQ(LemmingUnderCursor(*play, 204, 102, false, nullptr), 3);
    EXPECT_EQ(LemmingUnderCursor(*play, 205, 102, false, nullptr), -1);
    EXPECT_EQ(LemmingUnderCursor(*play, 204, 103, false, nullptr), -1);
    // Gone lemmings are never offered.
    play->Lemmings[1].Removed = true;
    // With the builder removed no busy lemming is left, so the last other one, lemming 2, is
    // offered.
    EXPECT_EQ(LemmingUnderCursor(*play, 100, 95, false, nullptr), 2);
}

} // namespace
