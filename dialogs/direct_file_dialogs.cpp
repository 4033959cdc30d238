/*
 * Reads a file name from a one-line box, then loads the level from that file or writes the level
 * into it. Each failure is reported in a message box. A load replaces the level only after the
 * file was read and the user agreed to lose unsaved changes. A save asks before overwriting an
 * existing file, then passes the name to WriteLevelDirectly, which marks the level saved on
 * success. DialogCancelled is set first and cleared only on success.
 */
#include "dialogs/direct_file_dialogs.h"

#include "dialogs/unsaved_changes.h"

#include "level/direct_files.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/whole_file.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/panel.h"
#include "ui/text_box.h"

namespace {

std::string Quoted(std::string_view name) {
    std::string q = "\"";
    q += name;
    q += '"';
    return q;
}

// The name is read with the text box's own edit: nothing else is polled.
enum : uint8_t { FileName };
constexpr ControlEntry NameTable[] = {
    {.X = 57, .Y = 97, .Caption = "ENTER=ACCEPT , ESC=CANCEL"},
    {.Id = FileName,
     .Kind = ControlKind::TextBox,
     .X = 60,
     .Y = 79,
     .Width = 193,
     .Height = 11,
     .Mode = TextModeAny,
     .Length = 32,
     .DrawOnly = true},
};

void ShowFileMessage(const char *what, std::string_view name) {
    ShowMessageBox(50, 50, 220, 50, std::string("\r") + what + "\r\r" + Quoted(name));
}

} // namespace

void ShowBackupMessage(std::string_view name) {
    ShowMessageBox(50, 50, 220, 65,
                   "\rCOULD NOT WRITE THE BACKUP FILE\r\r" + Quoted(BackupNameOf(name)) +
                       "\r\rNOTHING WAS CHANGED.");
}

bool AskFileName(std::string_view prompt, std::string &name) {
    Panel panel{50, 60, 219, 49, nullptr};
    PanelOpen(panel);
    DrawText(57, 67, ColLabelText, prompt);
    DialogControls c = MakeControls(NameTable);
    TextBox &box = c[FileName].Box;
    // The leading space is stripped below, so it never reaches the name.
    box.Text = " ";
    DrawControls(c);
    std::string text = TextBoxReadText(box);
    PanelClose(panel);
    if (box.Cancelled) return false;
    // Text longer than the box's length is cut to box.Len characters.
    if (text.size() > box.Len) text.resize(box.Len);
    size_t first = text.find_first_not_of(' ');
    // A name made only of spaces counts as a cancel.
    if (first == std::string::npos) return false;
    // Only leading spaces are removed; trailing ones stay in the name.
    name = text.substr(first);
    return true;
}

void LoadLevelDirectly() {
    std::string name;
    // Cleared up front, so a cancel or a failed read reports that no level was loaded.
    EditorState.LevelLoaded = 0;
    DialogState.DialogCancelled = 1;
    if (AskFileName("PLEASE ENTER FILE TO LOAD FROM :", name)) {
        LevelImageRecord read{};
        switch (ReadLevelFile(name, read)) {
        case LevelFileStatus::Done:
            // The file is read before the question, so a failed read never asks and never discards
            // the current level.
            if (!ConfirmLoseUnsavedChanges()) break;
            // The file goes into its own record first, so a failed or declined load leaves
            // LevelImage untouched.
            LevelImage = read;
            SetFileHome(name);
            EditorState.LevelLoaded = 1;
            DialogState.DialogCancelled = 0;
            break;
        case LevelFileStatus::NotALevel:
            ShowMessageBox(50, 60, 220, 60,
                           "\rIT DOES NOT SEEM THAT FILE\r\r" + Quoted(name) +
                               "\r\rIS DIRECTLY SAVED LEMMINGS LEVEL.");
            break;
        default:
            ShowFileMessage("COULD NOT OPEN FILE", name);
            break;
        }
    }
    DialogState.ScreenRefreshRequest = 1;
}

void SaveLevelDirectly() {
    std::string name;
    DialogState.DialogCancelled = 1;
    if (AskFileName("PLEASE ENTER FILE TO SAVE IN :", name)) {
        // This open only tests whether the name exists. On success the handle is closed at once.
        FileOpen(name, 1);
        bool exists = FileResult != FileFailed;
        bool write = true;
        if (exists) {
            FileClose(FileResult);
            write = AskQuestion(50, 50, 220, 60,
                                "\rTHE FILE WITH NAME\r\r" + Quoted(name) +
                                    "\r\rALREADY EXISTS . OVERWRITE IT ?");
        }
        // A name that could not be opened for writing is only ever created:
        // a protected file, a directory or a device of that name stays as it
        // is and the create fails.
        if (write) WriteLevelDirectly(name, exists);
    }
    DialogState.ScreenRefreshRequest = 1;
}

void WriteLevelDirectly(std::string_view name, bool replacing) {
    switch (WriteLevelFile(name, LevelImage, replacing)) {
    case LevelFileStatus::Done:
        // Only a success clears the flag the caller preset.
        DialogState.DialogCancelled = 0;
        MarkLevelSaved(LevelImage);
        LevelSavedDirectly(name);
        break;
    case LevelFileStatus::ReplaceFailed:
        ShowFileMessage("COULD NOT REPLACE FILE", name);
        break;
    case LevelFileStatus::BackupFailed:
        ShowBackupMessage(name);
        break;
    // Every other status is reported as a failure to create the file.
    default:
        ShowFileMessage("COULD NOT CREATE FILE", name);
        break;
    }
}
