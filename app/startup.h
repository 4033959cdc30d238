#pragma once
// The program's entry: start-up, the editor, shutdown. Always returns 0.
int RunDravoli(int argc, char **argv);
