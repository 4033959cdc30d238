#include "tools/dravoli-assets/assets.h"

bool WriteSampleDataFile(const std::string&) { return true; }
