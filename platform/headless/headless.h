#pragma once
// The scripted back end: input from a script file, virtual time, no window.

// Reads and checks the script. On an error it prints the message naming the
// line to standard error and returns false (the program then exits with 2).
// On success it becomes CurrentBackend.
bool StartHeadlessBackend(const char* scriptPath);
