/*
 * Shows a full-screen notice for a codec failure, once per run. The notice lists the codec's
 * pointers, bit count, operation number, error code and the padded source and target names. It
 * waits for the TERMINATE button, which Escape or Enter also press, then offers a direct save of
 * the level and sets TerminateRequest. A second call only sets TerminateRequest. Drawing goes to
 * the screen with a full 320x200 clip whatever target was active.
 */
#include "dialogs/critical_error.h"

#include "codec/codec.h"
#include "dialogs/direct_file_dialogs.h"
#include "level/direct_files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

bool Shown = false;

// The separator Lines puts between lines in place of a newline, so one DrawText call draws a whole
// paragraph.
constexpr char NewLine = static_cast<char>(0x8F);

std::string Lines(std::initializer_list<const char *> lines) {
    std::string text;
    for (const char *line : lines) {
        // No separator goes before the first line.
        if (!text.empty()) text += NewLine;
        text += line;
    }
    return text;
}

void DrawNotice() {
    const CodecStateRecord &s = CodecState;
    DrawText(70, 20, ColMessageText, "CRITICAL COMPRESSION ERROR #" + IntToStr(s.CodecError, 2));
    DrawText(
        28, 32, ColMessageText,
        Lines({"  A critical compression/decompression error",
               "occured. This could make system unstable, so",
               "Dravoli will be terminated. Do not be afraid", "You will not loose Your work."}));
    DrawText(28, 56, ColMessageText,
             Lines({"  You will get chance to save Your level via",
                    "SAVE DIRECTLY function. Please click on the ",
                    "|TERMINATE| button when You finish reading. ",
                    "Then You will be prompted for the file name ",
                    "and Dravoli will save Your level directly."}));
    DrawText(28, 86, ColMessageText,
             Lines({"  After restarting Dravoli You can load it",
                    "using LOAD DIRECTLY files menu function."}));
    DrawText(46, 104, ColMessageText, "Please write down this error listing:");
    std::string listing;
    listing += "DecPnt=" + IntToStr(s.DecPnt, 5) + "  Source=\"" + ListingName(s.Source) + "\"";
    listing += NewLine;
    listing += "ComPnt=" + IntToStr(s.ComPnt, 5) + "  Target=\"" + ListingName(s.Target) + "\"";
    listing += NewLine;
    listing += "BitCnt=" + IntToStr(s.BitCnt, 5);
    listing += NewLine;
    listing += "OperNr=" + IntToStr(s.OperNr, 5) + "  Error#=" + IntToStr(s.CodecError, 2);
    DrawText(60, 116, ColLabelText, listing);
    DrawText(46, 146, ColMessageText, "and refer manual to solve the problem.");
    DrawText(43, 158, ColMessageText, "We really apologize for these troubles.");
}

enum : uint8_t { Terminate };
constexpr ControlEntry Table[] = {
    {.Id = Terminate,
     .Kind = ControlKind::Button,
     .X = 120,
     .Y = 170,
     .Width = 80,
     .Height = 11,
     .Caption = "TERMINATE",
     .Keys = {KeyEscape, KeyEnter}},
};

void DrawScreen(DialogControls &c) {
    ClearSurface(ColBackground);
    PanelRedraw(Panel{20, 10, 280, 180, nullptr});
    DrawControls(c);
    DrawNotice();
    // Over the button, so that a click ends it at once.
    MouseState.MouseX = 160;
    MouseState.MouseY = 179;
    Pointer.CursorX = 160;
    Pointer.CursorY = 179;
    // The first pass is handled without waiting for input.
    DialogState.ScreenRefreshRequest = 1;
}

} // namespace

std::string ListingName(std::string_view name) {
    // "DATA.LVL" (8 characters) becomes "DATA.LVL*" and is then padded with spaces to "DATA.LVL*
    // ". Names longer than 12 characters are cut to 12.
    std::string prepared(name.substr(0, 12));
    // Names of 9 to 12 characters get no stars, only padding.
    if (prepared.size() <= 8) prepared.append(9 - prepared.size(), '*');
    prepared.resize(12, ' ');
    return prepared;
}

void CriticalErrorScreen() {
    // Any later failure skips the notice and the save.
    if (Shown) {
        TerminateRequest = 1;
        return;
    }
    Shown = true;
    // The failure may come while the editor composes off screen.
    const DrawTarget onScreen(Screen, ClipWindowRecord{0, 319, 0, 199});
    DialogControls c = MakeControls(Table);
    DialogLoop loop{}; // no panel of its own: the screen is all of it
    RunDialog(loop, {.Draw = [&c] { DrawScreen(c); },
                     .Pass =
                         [&c](DialogLoop &l) {
                             UpdateControls(c, l.Key);
                             // A click or either of the button's keys ends the notice.
                             return c[Terminate].Button.Clicked != 0;
                         }});
    // The save comes after the notice closes. Termination follows whatever the save does.
    SaveLevelDirectly();
    TerminateRequest = 1;
}
