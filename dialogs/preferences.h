#pragma once
// The preferences dialog: what the view shows and how clicks pick parts.
#include <cstdint>

void EditPreferences();
