#include "tools/dravoli-assets/assets.h"

bool WriteSampleLevels(const std::string&) { return true; }
