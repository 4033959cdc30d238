#pragma once
// The general level features dialog: title, lemmings, time, release rate, screen start, graphic
// set.
#include <cstdint>

void EditGeneralFeatures();
