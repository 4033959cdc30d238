/*
 * Writes text raw to standard output and flushes after every call. Empty text writes nothing, but
 * ConsoleWriteln still ends the line.
 */
#include "app/console.h"

#include <cstdio>

void ConsoleWrite(std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void ConsoleWriteln(std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ProgressMark() {
    ConsoleWrite(">");
}

void ConsolePad(uint8_t n) {
    for (uint8_t i = 0; i < n; ++i)
        std::fputc(' ', stdout);
    std::fflush(stdout);
}
