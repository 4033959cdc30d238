#pragma once
// The usage statistics: how full the three part tables are.
#include <cstdint>

void UtilizationDialog();
