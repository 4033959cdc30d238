#include "gfx/renderer.h"
