#include "platform/clipboard.h"

#include "platform/backend.h"

namespace {
// The last text set, for when the desktop cannot be reached.
std::string ProcessClipboard;
} // namespace

void SetClipboardText(const std::string &text) {
    ProcessClipboard = text;
    if (CurrentBackend != nullptr && CurrentBackend->SetClipboard != nullptr)
        CurrentBackend->SetClipboard(text.c_str());
}

std::string GetClipboardText() {
    std::string text;
    if (CurrentBackend != nullptr && CurrentBackend->GetClipboard != nullptr &&
        CurrentBackend->GetClipboard(text))
        return text;
    return ProcessClipboard;
}
