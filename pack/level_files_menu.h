#pragma once
// The level files menu: loading, storing and removing levels in compressed
// level packs, and the direct level file operations.
#include <cstdint>

// Opens the menu; returns when the user leaves it or after a successful
// action. With CommandLinePack set it skips the menu and offers the levels of
// that pack at once. A loaded level gets its graphic set, its view position
// and the render and drop requests.
void LevelFilesMenu();

// The pack operations of the menu. Each sets DialogCancelled (1 cancelled or
// failed, 0 done); LoadLevelFromPack also sets LevelLoaded.
void LoadLevelFromPack();
void StoreLevelInPack();
void RemoveLevelFromPack();

// The ProgressHook of graphics mode: advances the progress bar of the store
// in progress (nothing when none is open).
void CompressionProgress();

// What the menu does after a level was loaded: graphic set, ViewX, the
// extended-set notice and the requests.
void AfterLevelLoaded();
