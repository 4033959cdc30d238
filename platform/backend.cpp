/*
 * Holds the back end that main chooses; null until then.
 */
#include "platform/backend.h"

const PlatformBackend *CurrentBackend = nullptr;
