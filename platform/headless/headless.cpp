#include "platform/headless/headless.h"

bool StartHeadlessBackend(const char*) { return false; }
