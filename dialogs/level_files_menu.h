#pragma once
// The level files menu: loading, storing and removing levels in compressed
// level packs, and the direct level file operations.
#include <cstdint>
#include <string>

// Opens the menu; returns when the user leaves it or after a successful
// action. Given a pack name (the one named on the command line) it skips the
// menu and offers the levels of that pack at once; a name of null means the
// argument could not be had, and nothing is offered. A loaded level gets its
// graphic set, its view position and the render and drop requests.
void LevelFilesMenu();
void LevelFilesMenu(const std::string *packName);

// The pack operations of the menu. Each sets DialogCancelled (1 cancelled or
// failed, 0 done); LoadLevelFromPack also sets LevelLoaded.
void LoadLevelFromPack();
// For LoadLevelFromPack: true (once) when the menu was opened with a pack
// name, which is then in name (available false when it could not be had).
bool TakeGivenPack(std::string &name, bool &available);
void StoreLevelInPack();
void RemoveLevelFromPack();

// The ProgressHook of graphics mode: advances the progress bar of the store
// in progress (nothing when none is open).
void CompressionProgress();

// What the menu does after a level was loaded: graphic set, the extended
// set's picture (a notice naming its file when it cannot be used), ViewX and
// the requests.
void AfterLevelLoaded();
// The set in use follows the level's set byte: that set loaded when it is
// present, the notice that the current one stays when not.
void UseLevelGraphicSet();
