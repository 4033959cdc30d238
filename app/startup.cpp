#include "app/startup.h"

int RunDravoli(int, char**) { return 0; }
