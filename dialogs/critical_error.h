#pragma once
// The editor's answer to a codec failure: a full-screen notice with the
// codec's state to write down, a direct save of the level, and the end of
// the program (TerminateRequest).
#include <string>
#include <string_view>

// The FailureHook of graphics mode. Shown once per run; a later failure only
// keeps TerminateRequest set.
void CriticalErrorScreen();

// A file name as the listing shows it: names of up to 8 characters get "*"
// up to position 9, and every name is made exactly 12 characters long.
std::string ListingName(std::string_view name);
