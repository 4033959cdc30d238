#include "app/recovery.h"

#include <cstring>
#include <vector>

#include "dialogs/level_files_menu.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "level/level_image.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "ui/message_box.h"

namespace {

struct RecoveryRecord {
    bool Owned; // the file there is this run's (written or restored from)
    bool Tried; // LastTried holds the image of the last write attempt
    LevelImageRecord LastTried;
};
RecoveryRecord Recovery{};

void RemoveRecoveryFile() {
    FileDelete(RecoveryFileName);
    Recovery.Owned = false;
    Recovery.Tried = false;
}

// A new level of the same graphic set holds no work worth offering.
bool IsNewLevel(const LevelImageRecord &image) {
    const LevelImageRecord kept = LevelImage;
    const int16_t viewX = EditorState.ViewX;
    NewLevel();
    LevelImageRecord fresh = LevelImage;
    LevelImage = kept;
    EditorState.ViewX = viewX;
    fresh.Bytes[OffsetGraphicSetNumber] = image.Bytes[OffsetGraphicSetNumber];
    fresh.Bytes[OffsetGraphicSetNumber + 1] = image.Bytes[OffsetGraphicSetNumber + 1];
    return SameLevelImage(fresh, image);
}

} // namespace

void RecoveryStart() {
    Recovery = RecoveryRecord{};
}

void RecoveryUpdate() {
    if (!LevelHasUnsavedChanges()) {
        if (Recovery.Owned) RemoveRecoveryFile();
        Recovery.Tried = false;
        return;
    }
    if (Recovery.Tried && SameLevelImage(Recovery.LastTried, LevelImage)) return;
    Recovery.Tried = true;
    Recovery.LastTried = LevelImage;
    if (WriteFileSafely(RecoveryFileName, LevelImage.Bytes, LevelImageBytes)) Recovery.Owned = true;
}

void RecoveryCleanQuit() {
    if (Recovery.Owned) RemoveRecoveryFile();
}

bool FindRecoveryLevel(LevelImageRecord &found) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(RecoveryFileName, LevelFileMaxBytes, bytes) != FileReadStatus::Done ||
        bytes.size() != static_cast<size_t>(LevelImageBytes))
        return false;
    std::memcpy(found.Bytes, bytes.data(), LevelImageBytes);
    return !IsNewLevel(found);
}

bool AskToRestoreRecovery() {
    return AskQuestion(
        55, 50, 209, 61,
        "\rDRAVOLI WAS NOT CLOSED PROPERLY.\r\rRESTORE THE LEVEL YOU WERE\r\rWORKING ON ?");
}

void AnswerRecovery(bool restore, const LevelImageRecord &found) {
    if (!restore) {
        RemoveRecoveryFile();
        return;
    }
    // Loaded as a level is, but not as saved: the guard protects it.
    LevelImage = found;
    ForgetLevelHome();
    AfterLevelLoaded();
    Recovery.Owned = true;
    Recovery.Tried = false;
}
