#pragma once
// The desktop's clipboard as text. A back end without one (the scripted
// back end, unit tests) keeps the text in the process, so that a copy can
// still be pasted.
#include <string>

void SetClipboardText(const std::string &text);
// The clipboard's text; empty when it holds none.
std::string GetClipboardText();
