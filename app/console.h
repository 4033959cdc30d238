#pragma once
// The start-up log on standard output. Every call flushes, so the user sees
// each step as it happens.
#include <cstdint>
#include <string_view>

void ConsoleWrite(std::string_view text);
void ConsoleWriteln(std::string_view text = {});
// One ">" for a finished piece of work.
void ProgressMark();
// n spaces, so that the step's closing word lines up.
void ConsolePad(uint8_t n);
