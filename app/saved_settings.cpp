/*
 * Loads the settings file through LoadSettingsFile and echoes the lines it returns on the console,
 * at most MaxLinesSaid of them.
 */
#include "app/saved_settings.h"

#include <string>
#include <vector>

#include "app/console.h"
#include "level/settings_file.h"

namespace {

// A file of junk must not flood the console.
constexpr size_t MaxLinesSaid = 10;

} // namespace

void LoadSavedSettings() {
    const std::vector<std::string> said = LoadSettingsFile();
    for (size_t i = 0; i < said.size() && i < MaxLinesSaid; ++i)
        ConsoleWriteln(" -" + said[i]);
    // Example: 13 lines returned show ten, then "3 more lines of" the file name "ignored".
    if (said.size() > MaxLinesSaid)
        ConsoleWriteln(" -" + std::to_string(said.size() - MaxLinesSaid) + " more lines of " +
                       SettingsFileName + " ignored");
}
