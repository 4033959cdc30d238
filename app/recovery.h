#pragma once
// The recovery file: the level with unsaved changes, written after every
// step beside the data file, so that work survives a crash or a kill.
#include "level/level_image.h"

constexpr const char *RecoveryFileName = "dravoli.rec";

// Forgets what an earlier run of the editor wrote (the file stays).
void RecoveryStart();
// After a step: writes the level while it has unsaved changes, removes the
// file once it has none. A failed write is tried again only for another image
// and never stops editing.
void RecoveryUpdate();
// A clean quit: the file this run wrote goes.
void RecoveryCleanQuit();

// Once the editor screen is up, the offer of a recovery file in three steps
// (the editor takes its cursor off the screen around the question):
// a 2048-byte recovery file that is not just a new level is worth offering;
bool FindRecoveryLevel(LevelImageRecord &found);
// the question;
bool AskToRestoreRecovery();
// YES loads `found` as an unsaved level, NO removes the file.
void AnswerRecovery(bool restore, const LevelImageRecord &found);
