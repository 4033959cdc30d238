/*
 * Runs a play test of the level being edited, with a 160-row level view above a panel of skill
 * buttons, release rate, pause, nuke, fast, restart and back. PlayLevel loops on platform polls:
 * it handles keys, clicks in the view and panel buttons, then runs as many game ticks as the 100
 * Hz timer says are due, each of which may update the simulation held in Play. Drawing goes to the
 * composed frame in PlayScreen.Frame inside OnFrame scopes, and Present rebuilds the view rows and
 * copies the whole frame to the screen with the cursor on top. Skill assignments, release-rate
 * changes and the nuke are logged with their update number, and the log is written as a replay
 * when the player leaves.
 */
#include "dialogs/play_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/skills.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/data_file_layout.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "sim/play_state.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

// The view fills rows 0..159 and the panel starts directly below it.
constexpr int ViewRows = 160;
constexpr int PanelTop = 160;
// The rate at which TickCount advances.
constexpr int TicksPerSecond = 100;
constexpr int FastUpdates = 3;     // updates per tick of the game clock when fast
constexpr uint8_t DigitColour = 3; // a fixed colour of every set
constexpr uint8_t KeyF5 = KeyF1 + 4;

// The panel: eight skills, the release rate, pause, nuke, fast, restart, back.
constexpr int SkillX0 = 2, SkillStep = 22, SkillY = 162, SkillW = 21, SkillH = 26;
constexpr int16_t RateTextX = 200, RateTextY = 165, StatusX = 4, StatusY = 192;

// The screen side of a play test; the simulation itself lives in Play.
struct PlayScreenRecord {
    std::vector<uint8_t> Frame; // the composed screen, rows 160..199 the panel
    // The skill pictures; PicturesRead records whether reading them worked, and DrawSkill draws no
    // pictures otherwise.
    std::vector<uint8_t> Pictures;
    bool PicturesRead;
    // World x of the view's left column, kept in 0..ViewXMax by Start and Scroll.
    int ViewX;
    int Selected; // the skill the next click gives
    // Leave ends PlayLevel's loop, EndShown keeps the end notice to once per run, and NukeAsked
    // blocks a second question after a yes.
    bool Paused, Fast, NukeAsked, EndShown, Leave;
    uint32_t StartTick;
    uint32_t TicksDone; // game ticks (17 a second) handled since StartTick
    // Each entry is "update:input", for example "120:rr:60"; WriteReplay joins them with commas.
    std::vector<std::string> Inputs;
    Button Skills[SkillTypeCount];
    Button Minus, Plus, Pause, Nuke, FastButton, Restart, Back;
};
PlayScreenRecord PlayScreen;
PlayRecord Play;

// The non-skill buttons, set up and updated together in this order.
Button *PanelButtons[] = {&PlayScreen.Minus, &PlayScreen.Plus,       &PlayScreen.Pause,
                          &PlayScreen.Nuke,  &PlayScreen.FastButton, &PlayScreen.Restart,
                          &PlayScreen.Back};

// Draws on the composed frame while it lives.
struct OnFrame : DrawTarget {
    OnFrame() : DrawTarget(PlayScreen.Frame.data()) {}
};

// Tags each input with the current Play.Update, so the replay can place it in time.
void Record(const std::string &input) {
    PlayScreen.Inputs.push_back(std::to_string(Play.Update) + ":" + input);
}

// --- the panel -----------------------------------------------------------

void DrawSkill(int i) {
    // Redraws one skill button in full: the count, then the picture, then an inner frame if this
    // skill is selected.
    Button &b = PlayScreen.Skills[i];
    ButtonInit(b);
    DrawTextOpaque(I16(b.X + 5), I16(b.Y + 3), ColLabelText, ColButtonFace,
                   IntToStr(static_cast<uint16_t>(Play.SkillCounts[i]), 2));
    const SkillPictureSlot &slot = SkillPictureSlots[i];
    // Each slot holds two pictures, SlotBytes apart, and the set's SkillIconVariant picks the
    // second.
    const int variant = GraphicSetState.SkillIconVariant ? 1 : 0;
    const int at = slot.PictureOffset + variant * slot.SlotBytes;
    // A picture is drawn only when the pictures were read and all Width*Height bytes from at lie
    // inside the block.
    if (PlayScreen.PicturesRead && at + slot.Width * slot.Height <= SkillPictureBlockBytes) {
        // Centred across SkillW + 1; a picture 16 wide starts 3 pixels in.
        const int16_t x = I16(b.X + (SkillW + 1 - slot.Width) / 2), y = I16(b.Y + 10);
        PutImageTransparent(x, y, I16(x + slot.Width - 1), I16(y + slot.Height - 1),
                            PlayScreen.Pictures.data() + at);
    }
    // Inside the edges, which the button draws itself.
    if (i == PlayScreen.Selected)
        DrawFrame(I16(b.X + 1), I16(b.Y + 1), I16(b.X + SkillW - 1), I16(b.Y + SkillH - 1),
                  ColListSelBack);
}

void DrawRate() {
    DrawTextOpaque(RateTextX, RateTextY, ColEditedText, ColTextBack,
                   IntToStr(static_cast<uint16_t>(Play.ReleaseRate), 2));
}

void DrawStatus() {
    const int seconds = Play.Seconds;
    const std::string line = "OUT " + IntToStr(static_cast<uint16_t>(LemmingsOut(Play)), 3) +
                             "   IN " + IntToStr(static_cast<uint16_t>(SavedPercent(Play)), 3) +
                             "%   TIME " + std::to_string(Play.Minutes) + "-" +
                             IntToStr(static_cast<uint16_t>(seconds), 2) + "   NEED " +
                             IntToStr(static_cast<uint16_t>(Play.RescueCount), 2);
    // The strip is cleared first because the line is drawn with DrawText rather than
    // DrawTextOpaque, and a shorter line would otherwise leave old characters behind.
    FillBox(StatusX, StatusY, 315, I16(StatusY + 5), ColPanelFace);
    DrawText(StatusX, StatusY, ColLabelText, line);
}

void Caption(Button &b, const char *text) {
    b.Caption = text;
    ButtonRedraw(b);
}

// Rebuilds every panel button, so the Pause and Fast captions follow the current flags; Start
// calls it, so AGAIN redraws the panel as well.
void DrawPanel() {
    OnFrame on;
    FillBox(0, PanelTop, 319, 199, ColPanelFace);
    DrawRaisedEdges(0, PanelTop, 319, 199);
    for (int i = 0; i < SkillTypeCount; ++i) {
        PlayScreen.Skills[i] = MakeButton(SkillX0 + SkillStep * i, SkillY, SkillW, SkillH, "");
        DrawSkill(i);
    }
    PlayScreen.Minus = MakeButton(180, 162, 15, 12, "-");
    PlayScreen.Plus = MakeButton(217, 162, 15, 12, "+");
    PlayScreen.Pause = MakeButton(236, 162, 40, 12, PlayScreen.Paused ? "GO ON" : "PAUSE");
    PlayScreen.Nuke = MakeButton(279, 162, 38, 12, "NUKE");
    PlayScreen.FastButton = MakeButton(180, 176, 52, 12, PlayScreen.Fast ? "NORMAL" : "FAST");
    PlayScreen.Restart = MakeButton(236, 176, 40, 12, "AGAIN");
    PlayScreen.Back = MakeButton(279, 176, 38, 12, "BACK");
    for (Button *b : PanelButtons)
        ButtonInit(*b);
    // The sunken box between - and + holds the rate that DrawRate writes.
    DrawSunkenEdges(197, 162, 214, 174);
    DrawRate();
    DrawStatus();
}

// --- the level view ------------------------------------------------------

void DrawObjects() {
    // With no object images loaded, no objects are drawn.
    if (ObjectImages == nullptr) return;
    uint8_t *frame = PlayScreen.Frame.data();
    std::vector<uint8_t> picture;
    for (const PlayObject &o : Play.Objects) {
        const int n = o.Number;
        if (n >= ObjectDescriptorCount || !ObjectDescriptorValid(n)) continue;
        const int w = ObjectWidth(n), h = ObjectHeight(n);
        const int x0 = (o.X & ~7) - PlayScreen.ViewX; // drawn at x rounded down to 8
        // Objects lying wholly left or right of the view are skipped.
        if (x0 + w <= 0 || x0 >= ScreenWidth) continue;
        picture.assign(static_cast<size_t>(w) * h, 0);
        ExtractObjectPreview(picture.data(), ObjectImages, o.Frame, n);
        for (int r = 0; r < h; ++r) {
            // An upside-down object sends row r to row h-1-r below its top.
            const int y = o.Y + (o.UpsideDown ? h - 1 - r : r);
            if (y < 0 || y >= ViewRows) continue;
            for (int c = 0; c < w; ++c) {
                const int x = x0 + c;
                const uint8_t p = picture[static_cast<size_t>(r) * w + c];
                if (p == 0 || x < 0 || x >= ScreenWidth) continue;
                uint8_t &d = frame[y * ScreenWidth + x];
                // A ground-only object changes only pixels with bit value 8 set, writing 4 plus
                // its own pixel's low bit; a NoOverwrite object writes only where the pixel is
                // still 0, and any other object covers everything.
                if (o.OnTerrainOnly) {
                    if (d & 8) d = static_cast<uint8_t>(4 + (p & 1));
                } else if (!o.NoOverwrite || d == 0) {
                    d = p;
                }
            }
        }
    }
}

// Places each lemming that is not removed by its foot point, clipped to the view; offered is an
// index into Play.Lemmings or -1, and that lemming gets a 13-pixel frame.
void DrawLemmings(int offered) {
    uint8_t *frame = PlayScreen.Frame.data();
    for (size_t i = 0; i < Play.Lemmings.size(); ++i) {
        const Lemming &l = Play.Lemmings[i];
        if (l.Removed) continue;
        const AnimationShape &s = AnimationShapes[static_cast<int>(l.Anim)];
        const uint8_t *picture = AnimationFrame(l.Anim, l.Frame);
        const int left = l.X - s.FootX - PlayScreen.ViewX, top = l.Y - s.FootY;
        if (picture != nullptr)
            for (int r = 0; r < s.Height; ++r)
                for (int c = 0; c < s.Width; ++c) {
                    const int x = left + c, y = top + r;
                    const uint8_t p = picture[r * s.Width + c];
                    if (p && x >= 0 && x < ScreenWidth && y >= 0 && y < ViewRows)
                        frame[y * ScreenWidth + x] = p;
                }
        if (l.BombTimer > 0) {
            // The digit counts in steps of 16: BombTimer 1..16 shows 1 and 17..32 shows 2.
            const char digit[2] = {static_cast<char>('0' + (l.BombTimer + 15) / 16), 0};
            DrawText(I16(l.X - 1 - PlayScreen.ViewX), I16(top - 12), DigitColour, digit);
        }
        if (static_cast<int>(i) == offered)
            DrawFrame(I16(left), I16(top), I16(left + 12), I16(top + 12), ColCursorInside);
    }
}

// Copies the terrain rows from ViewX into the world, then objects, then lemmings last, with the
// clip window cut off at the view's last row.
void ComposeView(int offered) {
    ClipWindowRecord view = ClipWindow;
    view.ClipBottom = ViewRows - 1;
    const DrawTarget on(PlayScreen.Frame.data(), view);
    for (int y = 0; y < ViewRows; ++y)
        std::memcpy(PlayScreen.Frame.data() + y * ScreenWidth,
                    Play.Terrain + y * WorldWidth + PlayScreen.ViewX, ScreenWidth);
    DrawObjects();
    DrawLemmings(offered);
}

// While the cursor is over the panel no lemming is offered; otherwise it is the one
// LemmingUnderCursor picks with the right button's state, as AssignAtCursor asks it.
int Offered() {
    if (Pointer.CursorY >= PanelTop) return -1;
    return LemmingUnderCursor(Play, Pointer.CursorX + PlayScreen.ViewX, Pointer.CursorY,
                              MouseState.MouseRight != 0, nullptr);
}

// The view is recomposed on every call, but the panel rows keep whatever was last drawn into the
// frame.
void Present() {
    ComposeView(Offered());
    const DrawTarget onScreen(Screen);
    PutRows(0, ScreenHeight - 1, PlayScreen.Frame.data());
    if (ArrowCursor != nullptr)
        PutImageTransparent(Pointer.CursorX, Pointer.CursorY, I16(Pointer.CursorX + 8),
                            I16(Pointer.CursorY + 15), ArrowCursor);
}

// --- what the player does ------------------------------------------------

void Start() {
    // Restarts the simulation and the screen flags but keeps Selected and Leave; the view starts
    // at the level's stored screen start, clamped, and the clock restarts so no ticks are owed at
    // once.
    StartPlay(Play, LevelImage, TerrainImages);
    PlayScreen.ViewX = std::clamp<int>(GetLevelWord(LevelImage, OffsetScreenStart), 0, ViewXMax);
    PlayScreen.Paused = PlayScreen.Fast = PlayScreen.NukeAsked = PlayScreen.EndShown = false;
    PlayScreen.Inputs.clear();
    PlayScreen.StartTick = TickCount;
    PlayScreen.TicksDone = 0;
    DrawPanel();
}

void SelectSkill(int i) {
    const int before = PlayScreen.Selected;
    PlayScreen.Selected = i;
    OnFrame on;
    DrawSkill(before);
    DrawSkill(i);
}

bool DiggingSkill(Skill s) {
    return s == Skill::Builder || s == Skill::Basher || s == Skill::Miner || s == Skill::Digger;
}

void AssignAtCursor() {
    const Skill skill = static_cast<Skill>(PlayScreen.Selected);
    int second = -1;
    const int first = LemmingUnderCursor(Play, Pointer.CursorX + PlayScreen.ViewX, Pointer.CursorY,
                                         MouseState.MouseRight != 0, &second);
    if (first < 0) return;
    int given = first;
    AssignResult r = AssignSkill(Play, first, skill);
    // A builder, basher, miner or digger the first refuses goes to the other.
    if (r == AssignResult::Refused && second >= 0 && DiggingSkill(skill)) {
        given = second;
        r = AssignSkill(Play, second, skill);
    }
    // Only a Done result is logged and redraws the skill button.
    if (r != AssignResult::Done) return;
    Record(std::to_string(given) + ":" + SkillName(skill));
    OnFrame on;
    DrawSkill(PlayScreen.Selected);
}

void ChangeRate(int by) {
    // SetReleaseRate may keep the rate unchanged, for instance at a limit, and then nothing is
    // logged or drawn.
    const int before = Play.ReleaseRate;
    SetReleaseRate(Play, Play.ReleaseRate + by);
    if (Play.ReleaseRate == before) return;
    // One input per change, as dravoli-play takes it.
    Record("rr:" + std::to_string(Play.ReleaseRate));
    OnFrame on;
    DrawRate();
}

void TogglePause() {
    PlayScreen.Paused = !PlayScreen.Paused;
    OnFrame on;
    Caption(PlayScreen.Pause, PlayScreen.Paused ? "GO ON" : "PAUSE");
}

void ToggleFast() {
    PlayScreen.Fast = !PlayScreen.Fast;
    OnFrame on;
    Caption(PlayScreen.FastButton, PlayScreen.Fast ? "NORMAL" : "FAST");
}

void AskNuke() {
    // Asked at most once per run and never after the end; Present runs first so the question sits
    // over the current state, and a no leaves NukeAsked false so it can be asked again.
    if (PlayScreen.NukeAsked || Play.Finished) return;
    Present();
    const bool yes = AskQuestion(90, 70, 140, 40, MessageLines({"", "NUKE ALL LEMMINGS ?"}));
    PlayScreen.NukeAsked = yes;
    if (!yes) return;
    StartNuke(Play);
    Record("nuke");
}

void ShowEnd() {
    // Set before the box so PlayLevel shows the notice once; Start clears it on restart.
    PlayScreen.EndShown = true;
    Present();
    const std::string saved = "SAVED " + std::to_string(Play.Saved) + " OF " +
                              std::to_string(Play.LemmingCount) + " (" +
                              std::to_string(SavedPercent(Play)) + "%)";
    const std::string needed = "NEEDED " + std::to_string(Play.RescueCount);
    ShowMessageBox(70, 60, 180, 60,
                   MessageLines({"", PlaySucceeded(Play) ? "LEVEL SOLVED" : "LEVEL NOT SOLVED",
                                 saved.c_str(), needed.c_str()}));
}

void Scroll(int by) {
    PlayScreen.ViewX = std::clamp(PlayScreen.ViewX + by, 0, static_cast<int>(ViewXMax));
}

// One tick of the game clock: held buttons, pushing at the edges, updates.
void GameTick() {
    // A held - or + changes the rate once per tick, not once per click.
    if (PlayScreen.Minus.Held) ChangeRate(-1);
    if (PlayScreen.Plus.Held) ChangeRate(1);
    // Edge scrolling reads the raw mouse x, which can pass the screen edges while the cursor x is
    // clamped.
    if (Pointer.CursorY < PanelTop && MouseState.MouseX < 0)
        Scroll(-EditorState.EditorSettings.ShiftSize);
    if (Pointer.CursorY < PanelTop && MouseState.MouseX >= ScreenWidth)
        Scroll(EditorState.EditorSettings.ShiftSize);
    // While paused the rate and scrolling still react; only the updates and the status line stop.
    if (PlayScreen.Paused) return;
    for (int k = 0; k < (PlayScreen.Fast ? FastUpdates : 1); ++k)
        UpdatePlay(Play);
    OnFrame on;
    DrawStatus();
}

void HandleKey(uint8_t key) {
    switch (key) {
    case KeyEscape:
    case KeyF5:
        PlayScreen.Leave = true;
        break;
    case KeyLeft:
        Scroll(-EditorState.EditorSettings.ShiftSize);
        break;
    case KeyRight:
        Scroll(EditorState.EditorSettings.ShiftSize);
        break;
    case 'p':
    case 'P':
        TogglePause();
        break;
    case 'f':
    case 'F':
        ToggleFast();
        break;
    case '-':
        ChangeRate(-1);
        break;
    case '+':
        ChangeRate(1);
        break;
    default:
        // '1' selects skill 0, and each following digit selects the next skill, up to
        // SkillTypeCount.
        if (key >= '1' && key < '1' + SkillTypeCount) SelectSkill(key - '1');
        break;
    }
}

void HandlePanel() {
    {
        // Button updates draw on the frame, so they run inside this scope; the reactions below run
        // after it closes.
        OnFrame on;
        for (int i = 0; i < SkillTypeCount; ++i) {
            ButtonUpdate(PlayScreen.Skills[i]);
            if (PlayScreen.Skills[i].Clicked) SelectSkill(i);
        }
        for (Button *b : PanelButtons)
            ButtonUpdate(*b);
    }
    if (PlayScreen.Pause.Clicked) TogglePause();
    if (PlayScreen.FastButton.Clicked) ToggleFast();
    if (PlayScreen.Restart.Clicked) Start();
    if (PlayScreen.Back.Clicked) PlayScreen.Leave = true;
    if (PlayScreen.Nuke.Clicked) AskNuke();
}

// The replay: the inputs as dravoli-play's --script.
void WriteReplay() {
    // Inputs are joined with commas and end in a newline, so with no inputs the file holds only
    // the newline; a failed write is reported once and not retried.
    std::string text;
    for (const std::string &input : PlayScreen.Inputs)
        text += (text.empty() ? "" : ",") + input;
    text += "\n";
    if (!WriteFileSafely(ReplayFileName, reinterpret_cast<const uint8_t *>(text.data()),
                         static_cast<uint32_t>(text.size())))
        ShowMessageBox(60, 70, 200, 40,
                       MessageLines({"", "THE REPLAY COULD NOT BE WRITTEN TO DRAVOLI.REP"}));
}

} // namespace

void PlayLevel() {
    // Questions and notices go on the screen; the frame is drawn on in scopes.
    const DrawTarget onScreen(Screen);
    // The frame covers the whole screen; the skill pictures and lemming art are loaded once,
    // before the first Start.
    PlayScreen.Frame.assign(ScreenBytes, 0);
    PlayScreen.PicturesRead = ReadSkillPictures(PlayScreen.Pictures);
    PlayScreen.Selected = 0;
    PlayScreen.Leave = false;
    LoadLemmingArt();
    Start();
    Present();
    while (!PlayScreen.Leave) {
        PollPlatform();
        // moved compares the cursor with the clamped mouse x; the cursor y takes the mouse y
        // unclamped.
        const bool moved = Pointer.CursorX != std::clamp<int>(MouseState.MouseX, 0, 319) ||
                           Pointer.CursorY != MouseState.MouseY;
        Pointer.CursorX = I16(std::clamp<int>(MouseState.MouseX, 0, ScreenWidth - 1));
        Pointer.CursorY = MouseState.MouseY;
        bool changed = moved || MouseState.MouseLeftChanged || MouseState.MouseRightChanged;
        // The editor answers the close button once the play test has ended.
        if (WindowCloseRequested) PlayScreen.Leave = true;
        const uint8_t key = TakeWaitingKey();
        if (key != 0) HandleKey(key), changed = true;
        // A click in the view acts only on the press, judged by LastLeftButton from the previous
        // pass.
        if (Pointer.CursorY < PanelTop && MouseState.MouseLeft && !Pointer.LastLeftButton)
            AssignAtCursor();
        HandlePanel();
        // 17 game ticks a second of the 100 Hz timer; a long stall is not caught up.
        const uint32_t due = (TickCount - PlayScreen.StartTick) * UpdatesPerSecond / TicksPerSecond;
        // When more than 10 ticks are owed, all but one are dropped: 30 due with 5 done sets done
        // to 29, so one tick runs.
        if (due > PlayScreen.TicksDone + 10) PlayScreen.TicksDone = due - 1;
        while (PlayScreen.TicksDone < due) {
            ++PlayScreen.TicksDone;
            GameTick();
            changed = true;
        }
        // The button states are saved only after every handler in this pass has read them.
        Pointer.LastLeftButton = MouseState.MouseLeft;
        Pointer.LastRightButton = MouseState.MouseRight;
        MouseState.MouseLeftChanged = MouseState.MouseRightChanged = 0;
        // The screen is recomposed only when input or ticks changed something.
        if (changed) Present();
        // The end notice comes after the last Present of the run.
        if (Play.Finished && !PlayScreen.EndShown) ShowEnd();
    }
    // The replay is written on every exit: Escape, F5, BACK or the close button.
    WriteReplay();
}
