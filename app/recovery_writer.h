#pragma once
// The recovery file's writer: a thread of its own puts the level on the disk,
// so that no editing pass waits for a write and its syncs.
#include <string>

#include "level/level_image.h"
#include "platform/scratch_file.h"

// The recovery file of this run. The editor's thread touches it only while
// the writer is idle (after RecoveryWriterDrop or RecoveryWriterFinish).
struct RecoveryTargetRecord {
    ScratchFile File; // File.Name is the name to write; held once written
    int NameIndex;    // of RecoveryFileNameAt
    bool Written;     // File is a recovery file of this run
    bool Failed;      // the last write did not reach the disk
};
extern RecoveryTargetRecord RecoveryTarget;

// Names beside one another: "dravoli.rec", "dravoli-2.rec", ... up to
// RecoveryFileNames of them.
constexpr int RecoveryFileNames = 16;
std::string RecoveryFileNameAt(int index);

// Hands a level image over; an image not yet begun is replaced. When the
// name is taken by another process, the next free name is used.
void RecoveryWriterHand(const LevelImageRecord &image);
// Forgets an image not yet begun and waits for one being written.
void RecoveryWriterDrop();
// Waits until every image handed over is on the disk.
void RecoveryWriterFinish();
