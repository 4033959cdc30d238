#pragma once
// The skills dialog: the eight skill counts.
#include <cstdint>

void EditSkills();
