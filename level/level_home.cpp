#include "level/level_home.h"

#include <deque>
#include <vector>

#include "level/level_history.h"

LevelHomeRecord LevelHome{};

namespace {

// What a history step needs of the home (the note is the moment's, not the step's).
struct HomeStepRecord {
    LevelHomeKind Kind;
    std::string Name;
    int Slot;
    LevelImageRecord Held;
};

// Beside the history's steps: the homes of its undo and redo images, and the
// home of its current image.
struct HomeHistoryRecord {
    std::deque<HomeStepRecord> Undo;
    std::vector<HomeStepRecord> Redo;
    HomeStepRecord Current;
};
HomeHistoryRecord HomeHistory{};

HomeStepRecord HomeNow() {
    return {LevelHome.Kind, LevelHome.Name, LevelHome.Slot, LevelHome.Held};
}

void TakeHome(const HomeStepRecord &home) {
    LevelHome.Kind = home.Kind;
    LevelHome.Name = home.Name;
    LevelHome.Slot = home.Slot;
    LevelHome.Held = home.Held;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += c >= 0x20 && c < 0x7F ? c : '?';
    return out;
}

} // namespace

void SetPackHome(std::string_view name, int slot, const LevelImageRecord &held) {
    LevelHome.Kind = LevelHomeKind::Pack;
    LevelHome.Name = std::string(name);
    LevelHome.Slot = slot;
    LevelHome.Held = held;
}

void SetFileHome(std::string_view name) {
    LevelHome.Kind = LevelHomeKind::File;
    LevelHome.Name = std::string(name);
    LevelHome.Slot = 0;
    LevelHome.Held = LevelImageRecord{};
}

void LevelStoredInPack(std::string_view name, int slot, const LevelImageRecord &stored) {
    SetPackHome(name, slot, stored);
    LevelHome.Note = "STORED AS #" + std::to_string(slot) + " IN " + Printable(name);
}

void LevelSavedDirectly(std::string_view name) {
    SetFileHome(name);
    LevelHome.Note = "SAVED AS " + Printable(name);
}

void ForgetLevelHome() {
    LevelHome.Kind = LevelHomeKind::None;
    LevelHome.Name.clear();
    LevelHome.Slot = 0;
    LevelHome.Held = LevelImageRecord{};
}

void LevelRemovedFromPack(bool samePack, int slot, bool packGone) {
    if (LevelHome.Kind != LevelHomeKind::Pack || !samePack) return;
    if (packGone || slot == LevelHome.Slot)
        ForgetLevelHome();
    else if (slot < LevelHome.Slot)
        --LevelHome.Slot;
}

std::string LevelHomeText() {
    switch (LevelHome.Kind) {
    case LevelHomeKind::Pack:
        return Printable(LevelHome.Name) + " #" + std::to_string(LevelHome.Slot);
    case LevelHomeKind::File:
        return Printable(LevelHome.Name);
    case LevelHomeKind::None:
        break;
    }
    return "";
}

void HomeHistoryReset() {
    HomeHistory.Undo.clear();
    HomeHistory.Redo.clear();
    HomeHistory.Current = HomeNow();
}

void HomeHistoryAfterStep(bool stepTaken) {
    HomeHistoryRecord &h = HomeHistory;
    if (stepTaken) {
        h.Undo.push_back(h.Current);
        while (h.Undo.size() > LevelHistory.Undo.size())
            h.Undo.pop_front();
        h.Redo.clear();
    }
    // A home set without a change of the image (a store, a save) is the
    // current image's.
    h.Current = HomeNow();
}

namespace {

// Moves the current home to `to` and takes the home of the image that comes
// back from `from`; a history out of step with ours gives no home at all,
// which can only make Ctrl+S ask where to save.
template <typename From, typename To> void StepHome(From &from, To &to, size_t expected) {
    HomeHistoryRecord &h = HomeHistory;
    to.push_back(h.Current);
    if (from.size() != expected) {
        h.Undo.clear();
        h.Redo.clear();
        ForgetLevelHome();
        h.Current = HomeNow();
        return;
    }
    h.Current = from.back();
    from.pop_back();
    TakeHome(h.Current);
}

} // namespace

void HomeHistoryUndone() {
    StepHome(HomeHistory.Undo, HomeHistory.Redo, LevelHistory.Undo.size() + 1);
}

void HomeHistoryRedone() {
    StepHome(HomeHistory.Redo, HomeHistory.Undo, LevelHistory.Redo.size() + 1);
}
