#pragma once
// The scripted back end: input from a script file, virtual time, no window.
//
// Every poll runs one timer tick on a virtual clock (10 ms), then delivers at
// most one due input event of the script. Key events wait until the keyboard
// driver is installed and mouse events until a mouse input is installed,
// both also until the graphics mode is on (input that arrived during the
// start-up's console phase would otherwise be lost to it); the commands after
// a waiting event wait behind it. hold/release of Shift, Ctrl, Alt and the
// lock keys never wait: the host state (BiosShiftState) changes at once.
// When the script is used up and the program has not ended 6000 ticks later,
// the process ends with status 3. A '#' that starts a word begins a comment,
// except in `type`, which takes the rest of its line as it stands.
#include <cstdint>
#include <string_view>

// Reads and checks the script. On an error it prints the message naming the
// line to standard error and returns false (the program then exits with 2).
// On success it becomes CurrentBackend.
bool StartHeadlessBackend(const char *scriptPath);

// The same with the script's text (for tests that run the program's loops
// in-process). Starting again replaces the previous script and clock.
bool StartHeadlessBackendFromText(std::string_view script);

// Leaves CurrentBackend empty and forgets the script.
void StopHeadlessBackend();

// True when every command of the script has been carried out.
bool HeadlessScriptDone();

// Polls so far (virtual ticks since the back end started).
uint32_t HeadlessTicks();
