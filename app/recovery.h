#pragma once
// The recovery file: the level with unsaved changes, kept beside the data
// file so that work survives a crash or a kill. It is written by a thread of
// its own, at most about once a second while changes keep coming and within
// a second after the last one, never while a part is in the user's hand.
// An editor holds a lock on its recovery file; a second editor in the same
// directory leaves that file alone and keeps its own under another name.
#include <cstdint>
#include <vector>

#include "level/level_image.h"

constexpr const char *RecoveryFileName = "dravoli.rec";
// The longest time between a step and its write, in timer ticks.
constexpr uint32_t RecoveryWriteInterval = 100;

// Forgets what an earlier run of the editor wrote (the file stays).
void RecoveryStart();
// After a pass: the level's last step goes to the file while it has unsaved
// changes (at the latest RecoveryWriteInterval later), and the file goes once
// it has none. partInHand: a drag or a press is in progress, nothing is
// written meanwhile.
void RecoveryUpdate(bool partInHand);
// A clean quit: the file this run wrote goes.
void RecoveryCleanQuit();
// Once the editor screen is up (the editor takes its cursor off the screen
// around it): offers, one at a time, the recovery files that no running
// editor holds and that are not just a new level. YES loads one as an
// unsaved level (it is then this run's file); NO keeps its content as NAME~
// and removes it. A name taken by something this run must leave alone is
// said on the console and in a notice.
void OfferRecoveryFiles();
// What a recovery file's bytes hold: true, with the level, when they are a
// whole level that is not just a new one.
bool RecoveryLevelFromBytes(const std::vector<uint8_t> &bytes, LevelImageRecord &level);
// Waits until what was handed to the writer is on the disk (tests).
void RecoveryWaitForWrites();
