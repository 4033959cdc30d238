#include "app/recovery.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/recovery_writer.h"
#include "dialogs/level_files_menu.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "level/level_image.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/whole_file.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

namespace {

struct RecoveryRecord {
    bool Offered;  // the first pass has looked for earlier runs' files
    bool Disabled; // the file's name is taken by something that is no file
    bool PartInHand;
    bool Waiting; // WaitingImage is a step not yet handed to the writer
    LevelImageRecord WaitingImage;
    uint32_t DueTick;
    bool Handed; // LastHanded went to the writer since the file was last removed
    LevelImageRecord LastHanded;
    uint32_t HandTick;
};
RecoveryRecord Recovery{};

bool TickReached(uint32_t tick) {
    return static_cast<int32_t>(TickCount - tick) >= 0;
}

// Runs at every poll, in the editor and in every dialog: a step waits at
// most until its due time (a failure ending the program hands it at once).
void HandWhenDue() {
    if (!Recovery.Waiting) return;
    if (!TerminateRequest && (Recovery.PartInHand || !TickReached(Recovery.DueTick))) return;
    Recovery.Waiting = false;
    Recovery.Handed = true;
    Recovery.LastHanded = Recovery.WaitingImage;
    Recovery.HandTick = TickCount;
    RecoveryWriterHand(Recovery.WaitingImage);
}

// When HandWhenDue next hands a step over without input in between (a part
// in hand waits for its release, which is input).
bool HandDue(uint32_t &tick) {
    if (!Recovery.Waiting || (Recovery.PartInHand && !TerminateRequest)) return false;
    tick = TerminateRequest ? TickCount : Recovery.DueTick;
    return true;
}

void RemoveRecoveryFile() {
    Recovery.Waiting = false;
    Recovery.Handed = false;
    RecoveryWriterDrop();
    if (RecoveryTarget.Written) RemoveScratchFile(RecoveryTarget.File);
    RecoveryTarget.Written = false;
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

std::string Upper(std::string text) {
    for (char &c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void Notice(int16_t height, const std::string &text) {
    ShowMessageBox(40, 50, 240, height, text);
    DialogState.ScreenRefreshRequest = 1;
}

enum class Found : uint8_t { Nothing, Free, Restored, Declined };

// An earlier run's file, held: offered when it holds work. Free when it
// holds none (its name can serve this run); Declined when NO moved it aside
// (its name is free); Nothing when it stays as it is.
Found OfferFile(ScratchFile &file) {
    std::vector<uint8_t> bytes;
    LevelImageRecord found{};
    if (!ReadScratchFile(file, LevelFileMaxBytes, bytes) || !RecoveryLevelFromBytes(bytes, found))
        return Found::Free;

    const bool restore = AskQuestion(
        55, 50, 209, 61,
        "\rDRAVOLI WAS NOT CLOSED PROPERLY.\r\rRESTORE THE LEVEL YOU WERE\r\rWORKING ON ?");
    DialogState.ScreenRefreshRequest = 1;
    if (!restore) {
        // A mistaken answer can be undone by loading this copy directly.
        const std::string kept = file.Name + "~";
        if (!KeepScratchFileAs(file, kept)) return Found::Nothing;
        ConsoleWriteln("The recovery file was kept as " + kept + ".");
        return Found::Declined;
    }
    // Loaded as a level is, but not as saved: the guard protects it.
    LevelImage = found;
    ForgetLevelHome();
    AfterLevelLoaded();
    Recovery.Handed = true;
    Recovery.LastHanded = found;
    Recovery.HandTick = TickCount;
    return Found::Restored;
}

} // namespace

bool RecoveryLevelFromBytes(const std::vector<uint8_t> &bytes, LevelImageRecord &level) {
    if (bytes.size() != static_cast<size_t>(LevelImageBytes)) return false;
    std::memcpy(level.Bytes, bytes.data(), LevelImageBytes);
    return !IsNewLevel(level);
}

void RecoveryStart() {
    RecoveryWriterDrop();
    ReleaseScratchFile(RecoveryTarget.File);
    RecoveryTarget = RecoveryTargetRecord{};
    Recovery = RecoveryRecord{};
    PollWork = HandWhenDue;
    PollWorkDue = HandDue;
}

void RecoveryUpdate(bool partInHand) {
    Recovery.PartInHand = partInHand;
    if (partInHand || !Recovery.Offered || Recovery.Disabled) return;
    if (!LevelHasUnsavedChanges()) {
        // Handed stands for anything the writer may have written (the target
        // is read only once the writer is idle).
        if (Recovery.Waiting || Recovery.Handed) RemoveRecoveryFile();
        return;
    }
    if (Recovery.Handed && SameLevelImage(Recovery.LastHanded, LevelImage)) {
        Recovery.Waiting = false;
        return;
    }
    if (Recovery.Waiting && SameLevelImage(Recovery.WaitingImage, LevelImage)) return;
    Recovery.WaitingImage = LevelImage;
    if (!Recovery.Waiting) {
        Recovery.Waiting = true;
        Recovery.DueTick = TickCount;
        if (Recovery.Handed && !TickReached(Recovery.HandTick + RecoveryWriteInterval))
            Recovery.DueTick = Recovery.HandTick + RecoveryWriteInterval;
    }
    HandWhenDue();
}

void RecoveryCleanQuit() {
    RemoveRecoveryFile();
    ReleaseScratchFile(RecoveryTarget.File);
    PollWork = nullptr;
    PollWorkDue = nullptr;
}

void OfferRecoveryFiles() {
    Recovery.Offered = true;
    RecoveryWriterDrop();
    int own = -1;
    bool restored = false;
    ScratchProbe first = ScratchProbe::Missing;
    for (int i = 0; i < RecoveryFileNames && !TerminateRequest; ++i) {
        ScratchFile file;
        const ScratchProbe probe = TakeScratchFile(file, RecoveryFileNameAt(i));
        if (i == 0) first = probe;
        // Something of the first name that is no file: nothing of that name
        // (nor what a link points to) is touched this session.
        if (i == 0 && probe == ScratchProbe::NotAFile) break;
        if (probe == ScratchProbe::Missing) {
            if (own < 0) own = i;
            continue;
        }
        if (probe != ScratchProbe::Taken) continue;
        // Another earlier run's work waits for a later start.
        const Found found = restored ? Found::Nothing : OfferFile(file);
        if (found == Found::Restored) {
            ReleaseScratchFile(RecoveryTarget.File);
            RecoveryTarget.File = file;
            RecoveryTarget.Written = true;
            own = i;
            restored = true;
        } else if (found == Found::Free && own < 0) {
            RecoveryTarget.File = file;
            own = i;
        } else {
            if (found == Found::Declined && own < 0) own = i;
            ReleaseScratchFile(file);
        }
    }

    const std::string name = RecoveryFileName;
    if (first == ScratchProbe::NotAFile) {
        Recovery.Disabled = true;
        ConsoleWriteln(name + " is not a regular file: it is left alone, and no recovery copy " +
                       "is kept this session.");
        Notice(61, "\r" + Upper(name) +
                       " IS NOT A PLAIN FILE.\r\rIT IS LEFT ALONE, AND NO RECOVERY\r\rCOPY IS "
                       "KEPT DURING THIS SESSION.");
        return;
    }
    if (own < 0) {
        Recovery.Disabled = true;
        ConsoleWriteln("Every recovery file name is taken: no recovery copy is kept this session.");
        return;
    }
    const std::string other = RecoveryFileNameAt(own);
    RecoveryTarget.NameIndex = own;
    if (RecoveryTarget.File.LockFd < 0) RecoveryTarget.File.Name = other;
    if (first == ScratchProbe::InUse) {
        ConsoleWriteln(name +
                       " is in use by another Dravoli: this one keeps its recovery copy in " +
                       other + ".");
    } else if (first == ScratchProbe::NotOurs) {
        ConsoleWriteln(name + " cannot be written or removed by this user: it is left alone, " +
                       "and the recovery copy is kept in " + other + ".");
        Notice(73, "\r" + Upper(name) + " CAN NOT BE WRITTEN\r\rOR REMOVED. IT IS LEFT " +
                       "ALONE.\r\rRECOVERY COPIES GO TO\r\r" + Upper(other) + " .");
    }
}

void RecoveryWaitForWrites() {
    RecoveryWriterFinish();
}
