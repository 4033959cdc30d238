#include "level/level_home.h"

LevelHomeRecord LevelHome{};

namespace {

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
