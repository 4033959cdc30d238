#pragma once
#include "support/text_pixels.h"
// In-process input for the modal toolkit loops: a back end whose poll turns
// one scripted step into mouse state, key bytes or a check.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct UiStep {
    enum Kind { Move, Down, Up, Key, Wait, Call } Kind;
    int X = 0;
    int Y = 0;
    std::string KeyName; // for Key: a printable character or a named key
    std::function<void()> Check;
};

UiStep MoveTo(int x, int y);
UiStep Press();
UiStep Release();
UiStep Tap(const std::string &key); // press and release of one key
UiStep WaitTicks(int ticks);
UiStep Check(std::function<void()> check);

// Clean screen (ColBackground), full clip window, test cursor picture, mouse
// at (x, y) with the dialog range, and the script installed as the back end.
void StartUi(std::vector<UiStep> steps, int mouseX = 160, int mouseY = 100);
// True when every step was used and none was needed beyond the script.
bool ScriptFinished();
// Polls past the end of the script (the harness then presses Escape to end
// whatever loop still runs).
int ScriptOverrun();
void StopUi();

uint8_t Pixel(int x, int y);
