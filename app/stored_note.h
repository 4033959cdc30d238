#pragma once
// The one line a save leaves over the level view ("STORED AS #3 IN
// LEVEL000.DAT"): drawn into the clean picture at each compose and taken out
// again, like the cursor, for about two seconds or until the next input. The
// level image never holds it.
#include <cstdint>

constexpr uint16_t StoredNoteTicks = 200;

// At the start of a handled pass: after input since the note appeared, or
// once its time is over, the note goes and the screen under it is the clean
// picture again.
void StoredNoteBeforePass(uint16_t now);
// Before the compose: a note that a save asked for appears.
void StoredNoteTake(uint16_t now);
bool StoredNoteShown();
// On the current surface: the note drawn, with what it covers saved; and that
// put back.
void StoredNoteDraw();
void StoredNoteUndraw();
// The note's box from the OffscreenBuffer onto the screen.
void StoredNoteToScreen();
// The editor starts with none.
void StoredNoteReset();
