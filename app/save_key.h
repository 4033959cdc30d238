#pragma once
// Ctrl+S on the editor screen: the level saved where it lives, or, without a
// home, the level files menu as Alt+F opens it.
#include <cstdint>

// True when `key` was Ctrl+S (it is then used up). While a part is being
// dragged the level is not finished, and nothing is saved.
bool HandleSaveKey(uint8_t key, bool dragging);
