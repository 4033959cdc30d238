/*
 * Runs the dialog that edits the level's general values. It builds the controls from Table and
 * fills the boxes from LevelImage. While the dialog runs, each pass clamps the screen start, the
 * let-out count and the saved count. On CONFIRM, Store writes every box back into LevelImage. The
 * one-byte values live in level words, and they are read from the byte at offset + 1 of their
 * word.
 */
#include "dialogs/general_features.h"

#include <string>

#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/keyboard.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

// Upper bound for the let-out box. The saved box is then held at or below the let-out value.
constexpr int MaxLemmings = 80;
// The screen start is kept a multiple of this. For example, 1237 becomes 1237 / 8 * 8 = 1232.
constexpr int ScreenStartStep = 8;

// Control ids, used as c[id] to reach each control built from Table.
enum : uint8_t {
    Title,
    LetOut,
    Saved,
    ReleaseRate,
    Time,
    ScreenStart,
    GraphicSet,
    Cancel,
    Confirm,
    SetToCurrent,
};

// A ten-pixel-high text box whose digits become the entry's Length, which limits how many
// characters the box takes.
constexpr ControlEntry NumberBox(uint8_t id, int16_t x, int16_t y, int16_t width, uint8_t digits) {
    return {.Id = id,
            .Kind = ControlKind::TextBox,
            .X = x,
            .Y = y,
            .Width = width,
            .Height = 10,
            .Length = digits};
}

// Underlines run from the label's x at y + 7.
constexpr ControlEntry Table[] = {
    {.X = 33, .Y = 25, .Caption = "SET GENERAL LEVEL FEATURES :"},
    {.X = 39, .Y = 41, .Caption = "TITLE :", .LineX2 = 80},
    {.X = 39, .Y = 59, .Caption = "NUMBER OF LEMMINGS:", .LineX2 = 152},
    {.X = 42, .Y = 73, .Caption = "- TO LET OUT :"},
    {.X = 42, .Y = 87, .Caption = "- TO BE SAVED:"},
    {.X = 166, .Y = 59, .Caption = "PLAYING TIME :", .LineX2 = 249},
    {.X = 166, .Y = 77, .Caption = "RELEASE RATE :", .LineX2 = 249},
    {.X = 166, .Y = 95, .Caption = "SCREEN START :", .LineX2 = 249},
    {.X = 39, .Y = 104, .Caption = "GRAPHIC SET # :", .LineX2 = 128},
    {.Id = Title,
     .Kind = ControlKind::TextBox,
     .X = 91,
     .Y = 39,
     .Width = 195,
     .Height = 10,
     .Mode = TextModeAny,
     .Length = TitleLength},
    NumberBox(LetOut, 133, 70, 15, 2),
    NumberBox(Saved, 133, 84, 15, 2),
    NumberBox(ReleaseRate, 260, 75, 15, 2),
    NumberBox(Time, 260, 57, 15, 2),
    NumberBox(ScreenStart, 254, 93, 27, 4),
    NumberBox(GraphicSet, 139, 102, 9, 1),
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 162,
     .Y = 123,
     .Width = 50,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
    {.Id = Confirm,
     .Kind = ControlKind::Button,
     .X = 107,
     .Y = 123,
     .Width = 50,
     .Height = 11,
     .Caption = "CONFIRM",
     .Keys = {KeyEnter}},
    {.Id = SetToCurrent,
     .Kind = ControlKind::Button,
     .X = 166,
     .Y = 106,
     .Width = 115,
     .Height = 10,
     .Caption = "SET TO CURRENT"},
};

// Parses the box text as a number, reading at most MaxLen characters.
int Digits(const TextBox &box) {
    return StrToInt(box.Text, box.MaxLen);
}

// Rewrites and redraws the box, so a clamped value shows at once.
void SetBox(TextBox &box, int value) {
    box.Text = IntToStr(value, box.MaxLen);
    TextBoxRedraw(box);
}

// The stored value of a one-byte field, taken from the byte after its offset.
uint8_t LowByte(int offset) {
    return LevelImage.Bytes[offset + 1];
}

// The level's values in the boxes.
void FillBoxes(DialogControls &c) {
    // Exactly TitleLength bytes are copied from the image, so any padding spaces come along.
    c[Title].Box.Text.assign(reinterpret_cast<const char *>(LevelImage.Bytes + OffsetTitle),
                             TitleLength);
    const auto number = [&c](uint8_t id, int value) {
        c[id].Box.Text = IntToStr(value, c[id].Box.MaxLen);
    };
    number(LetOut, LowByte(OffsetLemmingCount));
    number(Saved, LowByte(OffsetRescueCount));
    number(ReleaseRate, LowByte(OffsetReleaseRate));
    number(Time, LowByte(OffsetTimeLimit));
    // The screen start is a whole word, hence its four-digit box.
    number(ScreenStart, GetLevelWord(LevelImage, OffsetScreenStart));
    number(GraphicSet, LowByte(OffsetGraphicSetNumber));
}

// The saved count never exceeds the number of lemmings.
void CompareSaved(DialogControls &c) {
    // Example: with let-out 20 and saved 35, the saved box becomes 20. The box is rewritten even
    // when no clamp was needed.
    const int lemmings = Digits(c[LetOut].Box);
    int saved = Digits(c[Saved].Box);
    if (lemmings < saved) saved = lemmings;
    SetBox(c[Saved].Box, saved);
}

// One handled pass; true when CONFIRM or CANCEL ended the dialog.
bool Pass(DialogControls &c, uint8_t key) {
    // Controls are updated first, so the Clicked and Changed flags below reflect this key.
    UpdateControls(c, key);
    TextBox &screenStart = c[ScreenStart].Box;
    if (c[SetToCurrent].Button.Clicked) {
        // A negative ViewX counts as 0. The view is rounded down to the step, as when the box is
        // typed.
        const int view = EditorState.ViewX < 0 ? 0 : EditorState.ViewX;
        SetBox(screenStart, view / ScreenStartStep * ScreenStartStep);
    }
    // The flag is cleared so the same edit is not handled again on the next pass. Rounding happens
    // before the cap to ViewXMax.
    if (screenStart.Changed) {
        screenStart.Changed = 0;
        int v = Digits(screenStart) / ScreenStartStep * ScreenStartStep;
        if (v > ViewXMax) v = ViewXMax;
        SetBox(screenStart, v);
    }
    bool compareSaved = false;
    TextBox &letOut = c[LetOut].Box;
    // Lowering the let-out count can leave saved too high, so compareSaved forces the saved check
    // below.
    if (letOut.Changed) {
        letOut.Changed = 0;
        int v = Digits(letOut);
        if (v > MaxLemmings) v = MaxLemmings;
        SetBox(letOut, v);
        compareSaved = true;
    }
    if (c[Saved].Box.Changed || compareSaved) {
        c[Saved].Box.Changed = 0;
        CompareSaved(c);
    }
    // These boxes keep what was typed. Their flags are only cleared.
    for (uint8_t id : {Title, ReleaseRate, Time, GraphicSet})
        c[id].Box.Changed = 0;
    return c[Confirm].Button.Clicked || c[Cancel].Button.Clicked;
}

// Only the low 8 bits are kept, so 300 stores 44. The value is written as the whole word.
void StoreLowByte(int offset, const TextBox &box) {
    SetLevelWord(LevelImage, offset, static_cast<uint16_t>(Digits(box) & 0xFF));
}

// The title is cut or padded with spaces to exactly TitleLength bytes before it is copied into the
// image.
void Store(const DialogControls &c) {
    std::string title = c[Title].Box.Text.substr(0, TitleLength);
    title.resize(TitleLength, ' ');
    for (int i = 0; i < TitleLength; ++i)
        LevelImage.Bytes[OffsetTitle + i] = static_cast<uint8_t>(title[static_cast<size_t>(i)]);
    StoreLowByte(OffsetReleaseRate, c[ReleaseRate].Box);
    StoreLowByte(OffsetLemmingCount, c[LetOut].Box);
    StoreLowByte(OffsetRescueCount, c[Saved].Box);
    StoreLowByte(OffsetTimeLimit, c[Time].Box);
    SetLevelWord(LevelImage, OffsetScreenStart, static_cast<uint16_t>(Digits(c[ScreenStart].Box)));
    // Only the number: the set shown stays loaded, and the word's high byte is kept.
    LevelImage.Bytes[OffsetGraphicSetNumber + 1] = static_cast<uint8_t>(Digits(c[GraphicSet].Box));
}

} // namespace

// Only CONFIRM writes to LevelImage and clears DialogCancelled. CANCEL leaves the image as it was.
void EditGeneralFeatures() {
    DialogControls c = MakeControls(Table);
    FillBoxes(c);
    DialogLoop loop{.Panel = {25, 20, 270, 119, nullptr}};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass = [&c](DialogLoop &l) { return Pass(c, l.Key); }});
    if (c[Confirm].Button.Clicked) {
        Store(c);
        DialogState.DialogCancelled = 0;
    }
}
