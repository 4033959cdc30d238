#pragma once
// Ctrl+S: the level written back where it lives, with the same code, safe
// writer and refusals as the level files menu.

// With a home: replaces the home pack's level (asking first when the pack no
// longer holds there what was read or written) or saves over the home file;
// DialogCancelled is 0 when the level was written. Returns false, doing
// nothing, when the level has no home.
bool SaveLevelToHome();
