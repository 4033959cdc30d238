#pragma once
// The fast screen jump: the whole level as a bar to point on.
#include <cstdint>

void FastScreenJump();
