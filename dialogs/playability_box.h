#pragma once
// The level check's last word: what keeps the level from being played, in a
// box of its own after the questions about parts.
#include <string>

#include "level/playability.h"

// The lines of the box (carriage returns between them), one per finding.
std::string PlayProblemsText(const PlayFindings &findings);
// Shows the box; nothing when the findings are empty.
void ShowPlayProblems(const PlayFindings &findings);
