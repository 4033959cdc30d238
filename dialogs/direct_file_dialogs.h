#pragma once
// The level files menu's direct file commands: the file name panel, the
// overwrite question and the messages.
#include <string>
#include <string_view>

// The menu commands with their panel, text box, question and messages. Both
// set DialogCancelled (1 cancelled or failed, 0 done) and ScreenRefreshRequest;
// a load that replaced the level sets LevelLoaded.
void LoadLevelDirectly();
void SaveLevelDirectly();

// Writes the level to the named file (an existing one only when replacing)
// with the messages of SAVE LEVEL DIRECTLY; done, it counts as saved there
// and DialogCancelled is 0.
void WriteLevelDirectly(std::string_view name, bool replacing);

// The panel of both commands: asks for a file name with `prompt`. Returns
// false when the user pressed Escape or left the name empty; the name is the
// typed text without leading and trailing spaces.
bool AskFileName(std::string_view prompt, std::string &name);

// The message of a change refused because the old file's backup (NAME~)
// could not be written; `name` is the file as the user named it.
void ShowBackupMessage(std::string_view name);
