/*
 * A one-line field: TextBoxUpdate starts TextBoxEdit when the left button goes down inside it, and
 * TextBoxEdit then owns the keyboard, blinking a cursor over MaxLen six-pixel cells until Enter or
 * Esc. The edit works on a copy padded to exactly MaxLen cells, so Enter leaves Text padded while
 * Esc restores the text it had on entry; TextBoxReadNumber and TextBoxReadText set the mode before
 * editing and read the result.
 */
#include "ui/text_box.h"

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/pointer.h"

TextBox DigitBox(int x, int y, int width, int height, uint8_t digits, int32_t value) {
    TextBox box{};
    box.Mode = TextModeDigits;
    box.X = I16(x);
    box.Y = I16(y);
    box.Width = I16(width);
    box.Height = I16(height);
    box.MaxLen = digits;
    box.Text = IntToStr(value, digits);
    return box;
}

namespace {

int16_t TextLeft(const TextBox &box) {
    // Centres MaxLen six-pixel cells: Width 50 and MaxLen 4 start the text at X+14.
    return I16(box.X + (box.Width - 6 * box.MaxLen) / 2 + 1);
}
int16_t TextTop(const TextBox &box) {
    return I16(box.Y + (box.Height - 4) / 2);
}

// The text as MaxLen cells: cut, or padded with spaces.
std::string Cells(const std::string &text, uint8_t maxLen) {
    std::string cells = text.substr(0, maxLen);
    cells.resize(maxLen, ' ');
    return cells;
}

int LastNonSpace(const std::string &cells) {
    const size_t last = cells.find_last_not_of(' ');
    // Counts cells up to the last non-space: "AB  " gives 2, all spaces give 0.
    return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

// The character a key puts into a field of the given mode, or 0 when the mode
// does not accept it.
char AcceptedCharacter(uint8_t key, uint8_t mode) {
    const bool upper = mode != TextModeAny;
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    if ((key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f')) {
        if (mode == TextModeDigits) return 0;
        // Hex letters pass in every mode but digits, upper-cased by subtracting 32 outside
        // TextModeAny, so 'b' becomes 'B'.
        return static_cast<char>(upper && key >= 'a' ? key - 32 : key);
    }
    if ((key >= 'G' && key <= 'Z') || (key >= 'g' && key <= 'z')) {
        if (mode < TextModeUpper) return 0;
        return static_cast<char>(upper && key >= 'a' ? key - 32 : key);
    }
    if ((key >= 0x20 && key <= 0x2F) || (key >= 0x3A && key <= 0x40) ||
        (key >= 0x5B && key <= 0x5F) || (key >= 0x7B && key <= 0x7F)) {
        return mode >= TextModeUpper ? static_cast<char>(key) : 0;
    }
    return 0;
}

} // namespace

void TextBoxDraw(TextBox &box) {
    const int16_t x2 = I16(box.X + box.Width), y2 = I16(box.Y + box.Height);
    FillBox(box.X, box.Y, x2, y2, ColTextBack);
    DrawSunkenEdges(box.X, box.Y, x2, y2);
    DrawText(TextLeft(box), TextTop(box), ColEditedText, box.Text);
    box.Changed = 0;
    box.Armed = 0;
    // Taking the current button keeps a press already held when the field is drawn from arming it.
    box.LastLeft = MouseState.MouseLeft ? 1 : 0;
}

void TextBoxRedraw(const TextBox &box) {
    FillBox(I16(box.X + 1), I16(box.Y + 1), I16(box.X + box.Width - 1), I16(box.Y + box.Height - 1),
            ColTextBack);
    DrawText(TextLeft(box), TextTop(box), ColEditedText, box.Text);
}

void TextBoxUpdate(TextBox &box) {
    const int x = Pointer.CursorX, y = Pointer.CursorY;
    const uint8_t left = MouseState.MouseLeft ? 1 : 0;
    box.Hover =
        (box.X <= x && x <= box.X + box.Width && box.Y <= y && y <= box.Y + box.Height) ? 1 : 0;
    // Arms only on the pass where the button goes down inside, so a press begun outside and
    // dragged in does not start an edit.
    if (box.LastLeft == 0 && box.Hover && left) box.Armed = 1;
    if (box.Hover && box.Armed) {
        TextBoxEdit(box);
        box.Changed = box.Cancelled ? 0 : 1;
        box.Armed = 0;
    }
    box.LastLeft = MouseState.MouseLeft ? 1 : 0;
}

void TextBoxEdit(TextBox &box) {
    // A field without cells cannot take a character; once the program must
    // end (after the failure screen) no field takes one.
    if (box.MaxLen == 0 || TerminateRequest) {
        box.Cancelled = 1;
        return;
    }
    const int maxLen = box.MaxLen;
    const int16_t tx = TextLeft(box), ty = TextTop(box);
    const std::string entry = box.Text;
    std::string work = Cells(box.Text, box.MaxLen);
    // p is the 1-based cursor cell, kept in 1..maxLen; work stays exactly maxLen long through
    // every key handled below.
    int p = 1;
    uint8_t save[16];
    DrawTextOpaque(tx, ty, ColEditedText, ColTextBack, work);

    uint8_t key = 0;
    do {
        const bool insert = (LockState & LockInsert) != 0;
        const int cellX = tx + 6 * (p - 1);
        int16_t cx1, cy1, cx2, cy2;
        // Insert mode shows a bar two pixels wide, overwrite an underline two rows high.
        if (insert) {
            cx1 = I16(cellX), cy1 = ty, cx2 = I16(cellX + 1), cy2 = I16(ty + 5);
        } else {
            cx1 = I16(cellX), cy1 = I16(ty + 4), cx2 = I16(cellX + 5), cy2 = I16(ty + 5);
        }
        GetImage(cx1, cy1, cx2, cy2, save);
        const uint16_t t0 = static_cast<uint16_t>(TickCount);
        KeyEventPending = 0;
        bool arrived = false;
        while (!arrived) {
            PollPlatform();
            if (KeyEventPending) {
                // A pending event that brings no key is dropped and the wait goes on.
                if (KeyPressed())
                    arrived = true;
                else
                    KeyEventPending = 0;
            }
            // The 16-bit difference stays right across a TickCount wrap; the cursor shows for the
            // first 25 ticks of every 50 and the saved pixels for the rest.
            const uint16_t elapsed = static_cast<uint16_t>(static_cast<uint16_t>(TickCount) - t0);
            if (arrived || elapsed % 50 < 25)
                FillBox(cx1, cy1, cx2, cy2, ColEditCursor);
            else
                PutImage(cx1, cy1, cx2, cy2, save);
        }
        key = ReadKey();
        KeyEventPending = 0;

        const size_t at = static_cast<size_t>(p - 1);
        // Cells freed by deleting fill with '0' in digit and hex fields: deleting at p 2 of "1234"
        // gives "1340".
        const char filler = box.Mode <= TextModeHex ? '0' : ' ';
        switch (key) {
        case KeyLeft:
            if (p > 1) --p;
            break;
        case KeyRight:
            if (p < maxLen) ++p;
            break;
        case KeyHome:
            p = 1;
            break;
        case KeyEnd:
            // Moves just after the last non-space, held at the last cell: "AB   " with maxLen 5
            // gives 3.
            p = LastNonSpace(work) + 1;
            if (p > maxLen) p = maxLen;
            break;
        case KeyBackspace:
            if (p > 1) {
                --p;
                work.erase(static_cast<size_t>(p - 1), 1);
                work.push_back(filler);
            }
            break;
        case KeyDelete:
            work.erase(at, 1);
            work.push_back(filler);
            break;
        case KeyEnter:
            box.Cancelled = 0;
            break;
        case KeyEscape:
            // Restores the text on entry, which the final draw pads back to MaxLen cells; Len is
            // left as it was.
            work = entry;
            box.Cancelled = 1;
            break;
        default:
            if (const char c = AcceptedCharacter(key, box.Mode); c != 0) {
                // Before the last cell a character shifts the rest right in insert mode, dropping
                // the last cell, and the cursor advances; on the last cell it overwrites and the
                // cursor stays.
                if (p < maxLen) {
                    if (insert) {
                        work.insert(at, 1, c);
                        work.pop_back();
                    } else {
                        work[at] = c;
                    }
                    ++p;
                } else {
                    work[at] = c;
                }
            }
            break;
        }
        if (key != KeyEscape) DrawTextOpaque(tx, ty, ColEditedText, ColTextBack, work);
    } while (key != KeyEnter && key != KeyEscape);

    if (key == KeyEnter) box.Len = static_cast<uint8_t>(LastNonSpace(work));
    box.Text = work;
    DrawTextOpaque(tx, ty, ColEditedText, ColTextBack, Cells(box.Text, box.MaxLen));
}

int32_t TextBoxReadNumber(TextBox &box) {
    box.Mode = TextModeDigits;
    // Len starts at MaxLen, so after Esc the restored text is read over the whole field; a zero
    // MaxLen cancels at once and gives 0.
    box.Len = box.MaxLen;
    TextBoxEdit(box);
    return box.Len > 0 ? StrToInt(box.Text, box.Len) : 0;
}

std::string TextBoxReadText(TextBox &box) {
    // Digit and hex boxes become TextModeAny here.
    if (box.Mode != TextModeUpper) box.Mode = TextModeAny;
    TextBoxEdit(box);
    return box.Text;
}
