#pragma once
// Inside the simulation: the lemming states' handlers and the rules they
// share with skill assignment and the update loop.
#include "sim/play_state.h"

// The level's lemming count is a word; the game's panel shows two digits.
constexpr int MaxLemmings = 999;
constexpr int FirstReleaseCountdown = 20;
constexpr int EntrancesOpenIteration = 35;
constexpr int BombTimerStart = 79;
constexpr int ParticleUpdates = 52;
constexpr int BuilderBricks = 12;
constexpr int FallerStartCounter = 3;
// Head above this y (sprite top) triggers the top boundary rule.
constexpr int HeadLimit = -5;

// Enters state s (nothing when it already has it), with the entry actions.
void Transition(PlayRecord &play, Lemming &l, LemmingState s);
// Flips dir and shows the mirrored animation; the frame is kept.
void Turn(Lemming &l);
// Its animation for the state and direction it has.
Animation AnimationFor(LemmingState s, int dir);
int FootY(const Lemming &l);
// One lemming's part of an update (after release, in list order).
void StepLemming(PlayRecord &play, Lemming &l);
// The blocker field: written on becoming a blocker, the saved cells put
// back when it stops or explodes.
void WriteBlockerField(PlayRecord &play, Lemming &l);
void RemoveBlockerField(PlayRecord &play, Lemming &l);
bool BlockerFieldFree(const PlayRecord &play, const Lemming &l);
