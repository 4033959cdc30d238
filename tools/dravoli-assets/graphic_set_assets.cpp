#include "tools/dravoli-assets/assets.h"

bool WriteSampleGraphicSets(const std::string&) { return true; }
