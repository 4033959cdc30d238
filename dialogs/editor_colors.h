#pragma once
// The editor colours dialog: the colour scheme, live, with load and save.
#include <cstdint>

void EditColors();
