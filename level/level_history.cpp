/*
 * Keeps a linear undo history of whole level images, together with the image last saved.
 * HistoryReset starts it, and HistoryRecordStep appends each changed image. HistoryUndo and
 * HistoryRedo move Current between the two stacks and hand it to the caller to install. Unsaved
 * changes mean LevelImage differs from Saved, and the window title is built from the image's title
 * bytes.
 */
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
    // An unchanged image adds no step, so recording after a no-op leaves redo intact.
    if (SameLevelImage(image, h.Current)) return false;
    h.Undo.push_back(h.Current);
    // Beyond HistoryStepsKept, the oldest images are dropped from the front.
    while (h.Undo.size() > static_cast<size_t>(HistoryStepsKept))
        h.Undo.pop_front();
    // A new step after undoing makes the undone images unreachable, so redo is emptied.
    h.Redo.clear();
    h.Current = image;
    return true;
}

namespace {

// Undo and redo alike: the current image goes onto `keep`, the last of
// `from` becomes the current one and is handed out.
template <typename From, typename Keep>
bool TakeStep(From &from, Keep &keep, LevelImageRecord &image) {
    LevelHistoryRecord &h = LevelHistory;
    if (from.empty()) return false;
    // Current moves to the other stack before it is replaced, so undo then redo returns the same
    // image.
    keep.push_back(h.Current);
    h.Current = from.back();
    from.pop_back();
    image = h.Current;
    return true;
}

} // namespace

bool HistoryUndo(LevelImageRecord &image) {
    return TakeStep(LevelHistory.Undo, LevelHistory.Redo, image);
}

bool HistoryRedo(LevelImageRecord &image) {
    return TakeStep(LevelHistory.Redo, LevelHistory.Undo, image);
}

void MarkLevelSaved(const LevelImageRecord &image) {
    LevelHistory.Saved = image;
}

bool LevelHasUnsavedChanges() {
    // Compares the live LevelImage, not Current, with the saved image.
    return LevelHistory.Started && !SameLevelImage(LevelImage, LevelHistory.Saved);
}

std::string LevelWindowTitle(const LevelImageRecord &image, bool unsaved, std::string_view home) {
    std::string title;
    for (int i = 0; i < TitleLength; ++i) {
        const uint8_t c = image.Bytes[OffsetTitle + i];
        // Bytes outside printable ASCII become '?'.
        title += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    const size_t first = title.find_first_not_of(' ');
    std::string text = "Dravoli";
    // Trimmed at both ends: a title of "  CAVE  " adds " - CAVE" after the program's name.
    if (first != std::string::npos)
        text += " - " + title.substr(first, title.find_last_not_of(' ') - first + 1);
    if (!home.empty()) {
        text += " - ";
        text += home;
    }
    if (unsaved) text += " *";
    return text;
}
