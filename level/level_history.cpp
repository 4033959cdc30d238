#include "level/level_history.h"

#include <cstring>

LevelHistoryRecord LevelHistory{};

void HistoryReset(const LevelImageRecord &image) {
    LevelHistory.Started = true;
    LevelHistory.Undo.clear();
    LevelHistory.Redo.clear();
    LevelHistory.Current = image;
    LevelHistory.Saved = image;
}

bool HistoryRecordStep(const LevelImageRecord &image) {
    LevelHistoryRecord &h = LevelHistory;
    if (SameLevelImage(image, h.Current)) return false;
    h.Undo.push_back(h.Current);
    while (h.Undo.size() > static_cast<size_t>(HistoryStepsKept))
        h.Undo.pop_front();
    h.Redo.clear();
    h.Current = image;
    return true;
}

bool HistoryUndo(LevelImageRecord &image) {
    LevelHistoryRecord &h = LevelHistory;
    if (h.Undo.empty()) return false;
    h.Redo.push_back(h.Current);
    h.Current = h.Undo.back();
    h.Undo.pop_back();
    image = h.Current;
    return true;
}

bool HistoryRedo(LevelImageRecord &image) {
    LevelHistoryRecord &h = LevelHistory;
    if (h.Redo.empty()) return false;
    h.Undo.push_back(h.Current);
    h.Current = h.Redo.back();
    h.Redo.pop_back();
    image = h.Current;
    return true;
}

void MarkLevelSaved(const LevelImageRecord &image) {
    LevelHistory.Saved = image;
}

bool LevelHasUnsavedChanges() {
    return LevelHistory.Started && !SameLevelImage(LevelImage, LevelHistory.Saved);
}

std::string LevelWindowTitle(const LevelImageRecord &image, bool unsaved, std::string_view home) {
    std::string title;
    for (int i = 0; i < TitleLength; ++i) {
        const uint8_t c = image.Bytes[OffsetTitle + i];
        title += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    const size_t first = title.find_first_not_of(' ');
    std::string text = "Dravoli";
    if (first != std::string::npos)
        text += " - " + title.substr(first, title.find_last_not_of(' ') - first + 1);
    if (!home.empty()) {
        text += " - ";
        text += home;
    }
    if (unsaved) text += " *";
    return text;
}
