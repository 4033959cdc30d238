#pragma once
// The user's settings kept between runs: "dravoli.ini" beside the data file,
// one key=value a line, in the words of the preferences dialog. Read at
// start-up over the defaults, entry by entry; written whole when the
// preferences are confirmed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/editor_state.h"

constexpr const char *SettingsFileName = "dravoli.ini";
// Far more than the file ever holds; anything larger is not ours.
constexpr uint32_t SettingsFileMaxBytes = 16384;

// The file's contents for these settings.
std::string SettingsFileText(const EditorSettingsRecord &settings);

// Takes every good entry of text into settings. Blank lines and lines
// beginning with '#' are skipped; every other line that is not a known key
// with a value in its range is left out, and one message says which and why.
void ApplySettingsText(std::string_view text, EditorSettingsRecord &settings,
                       std::vector<std::string> &ignored);

// Reads the file into EditorState.EditorSettings. A missing file changes
// nothing and says nothing; a file that cannot be read changes nothing and
// gives one message; otherwise one message per ignored line.
std::vector<std::string> LoadSettingsFile();

// Writes EditorState.EditorSettings through the safe writer; true when the
// new file is in place.
bool SaveSettingsFile();
