#pragma once
// Start-up's part of the settings kept between runs.

// Takes dravoli.ini over the defaults already set and says on the console
// what of it was left out. Never fails the start.
void LoadSavedSettings();
