/*
 * Keeps a set of level parts as membership flags, one per table slot, and works on them as one.
 * Picking and box-adding fill the flags; moves and removals go through the editing operations one
 * member at a time; copy and paste turn the members into a part list and back. Membership is tied
 * to a snapshot of the part tables, which GroupKnowLevel takes after each of the group's own
 * changes. The bounds, moving, removing and copying operations first drop the group when the
 * tables differ from that snapshot. The cached rectangles, bounds and move range depend on one
 * another in that order: rereading the rectangles discards the other two, while a move shifts
 * them.
 */
#include "level/group.h"

#include <climits>
#include <cstring>

#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/part_rules.h"

// The editor's one group, zero-initialised, so it starts empty with nothing cached.
GroupRecord Group{};

namespace {

// The kinds in the order every loop here visits them; PastePartList reports the first full table
// in this order.
constexpr uint8_t Kinds[3] = {PartObject, PartTerrain, PartSteel};

// Null for a slot outside its table or a type that is no part kind; ForEachMember and
// GroupKindMembers ask for slot 0 to get a kind's whole flag table.
uint8_t *MemberFlag(uint8_t type, int slot) {
    switch (type) {
    case PartObject:
        return slot >= 0 && slot < ObjectSlots ? &Group.Objects[slot] : nullptr;
    case PartTerrain:
        return slot >= 0 && slot < TerrainSlots ? &Group.Terrain[slot] : nullptr;
    case PartSteel:
        return slot >= 0 && slot < SteelSlots ? &Group.Steel[slot] : nullptr;
    default:
        return nullptr;
    }
}

// Calls f(type, slot) for every member, each table in slot order.
template <typename F> void ForEachMember(F f) {
    for (uint8_t type : Kinds) {
        // Kinds with no members are skipped without scanning their slots.
        if (Group.KindCount[type] == 0) continue;
        const uint8_t *members = MemberFlag(type, 0);
        const int slots = SlotCountOf(type);
        for (int slot = 0; slot < slots; ++slot)
            if (members[slot]) f(type, slot);
    }
}

// Rounding toward minus infinity onto a grid of `step`.
int FloorTo(int v, int step) {
    // Negative values round away from zero so that the result is never above v: FloorTo(-3, 8) =
    // -((3 + 7) / 8 * 8) = -8, while FloorTo(13, 8) = 8.
    return v >= 0 ? v / step * step : -((-v + step - 1) / step * step);
}
int CeilTo(int v, int step) {
    // Rounding up through the floor of the negation: CeilTo(-9, 8) = -FloorTo(9, 8) = -8, and
    // CeilTo(3, 8) = 8.
    return -FloorTo(-v, step);
}

// Where a part's left and top edges may lie without the editing operations
// moving them: the clamps of StorePosition, on the kind's grid.
struct Limits {
    int XMin, XMax, YMin, YMax;
};
// Examples of the left limit: an object 16 wide may start at CeilTo(7 - 16, 8) = -8, one 10 wide
// at 0, and one 40 wide at -16 rather than -32; terrain may start at 1 - width, which keeps its
// last column at 0.
Limits KindLimits(uint8_t type, int width, int height) {
    constexpr int LastRow = LevelAreaHeight - 1;
    switch (type) {
    case PartObject: {
        int xMin = CeilTo(7 - width, 8);
        return {xMin < -16 ? -16 : xMin, LevelAreaWidth - 8, 1 - height, LastRow};
    }
    case PartSteel: {
        int xMin = CeilTo(1 - width, 4);
        return {xMin < -16 ? -16 : xMin, LevelAreaWidth - 4, 0, LastRow - 3};
    }
    default: {
        int xMin = 1 - width;
        return {xMin < -16 ? -16 : xMin, LevelAreaWidth - 1, 1 - height, LastRow};
    }
    }
}

// The moves a set of parts can make together.
struct MoveRange {
    int XLo = INT_MIN, XHi = INT_MAX, YLo = INT_MIN, YHi = INT_MAX;

    // `relaxed`: a part already past a limit may stay there, it only may not
    // go further (a loaded level can hold such parts).
    void Take(uint8_t type, int x, int y, int width, int height, bool relaxed) {
        // The part's limits become limits on the shift, lo = XMin - x and so on; with XMin -8, a
        // part at x = 100 may go at most 108 to the left.
        const Limits l = KindLimits(type, width, height);
        int lo = l.XMin - x, hi = l.XMax - x;
        int ylo = l.YMin - y, yhi = l.YMax - y;
        // The part's own range is widened to include 0, so a part beyond a limit never forces a
        // move; an object at x = -20 with XMin -16 gives lo = 4, which is taken as 0.
        if (relaxed) {
            lo = lo > 0 ? 0 : lo;
            hi = hi < 0 ? 0 : hi;
            ylo = ylo > 0 ? 0 : ylo;
            yhi = yhi < 0 ? 0 : yhi;
        }
        // Intersected with the parts taken before, so the result is the range every part allows.
        XLo = lo > XLo ? lo : XLo;
        XHi = hi < XHi ? hi : XHi;
        YLo = ylo > YLo ? ylo : YLo;
        YHi = yhi < YHi ? yhi : YHi;
    }

    // v rounded down to the grid and clamped into the range's grid points;
    // where the range is empty, its low end wins.
    static int Clamp(int v, int lo, int hi, int step) {
        // The ends are rounded inward to the grid, and v is clamped to high first and low last.
        // With lo -5, hi 10 and step 8, v 13 gives 8; with lo 3 and hi 5 (low 8, high 0), any v
        // gives 8.
        const int low = CeilTo(lo, step), high = FloorTo(hi, step);
        v = FloorTo(v, step);
        if (v > high) v = high;
        if (v < low) v = low;
        return v;
    }
};

// The grids of a set of parts: the coarsest move step of the kinds in it, so
// that objects keep their 8-pixel columns and steel areas their 4-pixel grid.
int GridX(bool object, bool steel) {
    // Starts from terrain's step and takes the object or steel step where that kind is present and
    // its step is larger.
    int step = MoveStepX(PartTerrain);
    if (object && MoveStepX(PartObject) > step) step = MoveStepX(PartObject);
    if (steel && MoveStepX(PartSteel) > step) step = MoveStepX(PartSteel);
    return step;
}
int GridY(bool steel) {
    return steel ? MoveStepY(PartSteel) : MoveStepY(PartTerrain);
}

int16_t ToI16(int v) {
    // Saturates rather than wraps when a paste position leaves the int16_t range.
    return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
}

// Runs f with the Selection, which the group's work uses as the editing
// operations' argument, kept as it was.
template <typename F> void KeepingSelection(F f) {
    // The whole record is copied and written back, so every field the inner work changes is
    // undone, not only Type and Index.
    const SelectionRecord kept = EditorState.Selection;
    f();
    EditorState.Selection = kept;
}

// The Selection set from a member's slot.
bool SelectMember(uint8_t type, int slot) {
    EditorState.Selection.Type = type;
    // The result is SelectByIndex's; callers skip a member whose slot it refuses.
    return SelectByIndex(static_cast<uint16_t>(slot));
}

// Membership without taking the level as known (the bulk operations do that once).
void SetMember(uint8_t type, int slot, bool member) {
    uint8_t *flag = MemberFlag(type, slot);
    // Setting a flag to the state it already has changes nothing, so the counts stay exact under
    // repeated adds or removals.
    if (flag == nullptr || (*flag != 0) == member) return;
    // Only adding asks whether the slot is used; taking a member out needs no such check.
    if (member && !PartSlotUsed(type, slot)) return;
    *flag = member ? 1 : 0;
    const int change = member ? 1 : -1;
    Group.Count = static_cast<uint16_t>(Group.Count + change);
    Group.KindCount[type] = static_cast<uint16_t>(Group.KindCount[type] + change);
}

int RectIndex(uint8_t type, int slot) {
    // Rects holds all kinds in one array: objects from 0, terrain after ObjectSlots, steel after
    // both; any type but object or terrain lands in the steel part.
    return type == PartObject
               ? slot
               : (type == PartTerrain ? ObjectSlots + slot : ObjectSlots + TerrainSlots + slot);
}

void RememberParts() {
    // Copies the table bytes from OffsetObjects up to OffsetTitle, which GroupDropIfLevelChanged
    // later compares with the level.
    std::memcpy(Group.KnownParts, LevelImage.Bytes + OffsetObjects, sizeof Group.KnownParts);
}

// Reads the members' rectangles when the tables or the set's sizes changed.
void KnowRects() {
    // Rectangles depend on the members' entries and on GroundData; while RectsKnown holds and
    // GroundData is unchanged, the kept ones stand.
    if (Group.RectsKnown &&
        std::memcmp(Group.KnownGround, GroundData, sizeof Group.KnownGround) == 0)
        return;
    ForEachMember([](uint8_t type, int slot) {
        Group.Rects[RectIndex(type, slot)] = RectangleInUse(type, slot);
    });
    std::memcpy(Group.KnownGround, GroundData, sizeof Group.KnownGround);
    Group.RectsKnown = true;
    // Bounds and range are built from the rectangles, so new rectangles make both stale.
    Group.BoundsKnown = false;
    Group.RangeKnown = false;
}

// The rectangle around the kept rectangles; false for none.
bool WorkOutBounds(PartRect &bounds) {
    // Right and bottom are exclusive edges (Left + Width): rectangles (0, 0, 10, 5) and (20, 3, 4,
    // 4) give {0, 0, 24, 7}.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    ForEachMember([&](uint8_t type, int slot) {
        const PartRect &r = Group.Rects[RectIndex(type, slot)];
        left = r.Left < left ? r.Left : left;
        top = r.Top < top ? r.Top : top;
        right = r.Left + r.Width > right ? r.Left + r.Width : right;
        bottom = r.Top + r.Height > bottom ? r.Top + r.Height : bottom;
    });
    // left stays INT_MAX only when ForEachMember met no member.
    if (left == INT_MAX) return false;
    bounds = {left, top, right - left, bottom - top};
    return true;
}

// The moves the whole group may make from where the kept rectangles are.
MoveRange WorkOutRange() {
    // A cached range was stored only while every member lay within its limits, and it has been
    // shifted with each move since.
    if (Group.RangeKnown) {
        MoveRange range;
        range.XLo = Group.RangeXLo, range.XHi = Group.RangeXHi;
        range.YLo = Group.RangeYLo, range.YHi = Group.RangeYHi;
        return range;
    }
    MoveRange range;
    // First the relaxed range, in which a member already past a limit is only kept from going
    // further.
    ForEachMember([&](uint8_t type, int slot) {
        const PartRect &r = Group.Rects[RectIndex(type, slot)];
        range.Take(type, r.Left, r.Top, r.Width, r.Height, true);
    });
    // With every member within its limits the range is the plain one, and
    // a move within it leaves them there.
    Group.RangeKnown = range.XLo <= 0 && range.XHi >= 0 && range.YLo <= 0 && range.YHi >= 0;
    if (Group.RangeKnown) {
        // The strict range contains 0 only when no member is past a limit. Only then can the cache
        // shift with moves: a relaxed bound pinned to 0 for an outlying member would not move
        // along with it.
        MoveRange strict;
        ForEachMember([&](uint8_t type, int slot) {
            const PartRect &r = Group.Rects[RectIndex(type, slot)];
            strict.Take(type, r.Left, r.Top, r.Width, r.Height, false);
        });
        Group.RangeKnown = strict.XLo <= 0 && strict.XHi >= 0 && strict.YLo <= 0 && strict.YHi >= 0;
        // The stored values are read only while RangeKnown holds, and then the strict and relaxed
        // ranges are the same.
        Group.RangeXLo = range.XLo, Group.RangeXHi = range.XHi;
        Group.RangeYLo = range.YLo, Group.RangeYHi = range.YHi;
    }
    return range;
}

// The group's operations work only on members it knows to be in use.
bool GroupUsable() {
    // The tables are checked first, so an outside change empties the group and the operation finds
    // nothing to do.
    return !GroupDropIfLevelChanged() && Group.Count > 0;
}

} // namespace

void GroupClear() {
    // Clears membership and counts and marks the rectangles unknown; KnownParts stays until the
    // next GroupKnowLevel.
    std::memset(Group.Objects, 0, sizeof Group.Objects);
    std::memset(Group.Terrain, 0, sizeof Group.Terrain);
    std::memset(Group.Steel, 0, sizeof Group.Steel);
    Group.Count = 0;
    std::memset(Group.KindCount, 0, sizeof Group.KindCount);
    Group.RectsKnown = false;
}

bool GroupHas(uint8_t type, int slot) {
    const uint8_t *flag = MemberFlag(type, slot);
    return flag != nullptr && *flag != 0;
}

void GroupSet(uint8_t type, int slot, bool member) {
    // GroupKnowLevel afterwards makes the present tables the known ones and marks the rectangles
    // stale, so a new member's rectangle is read on next use.
    SetMember(type, slot, member);
    GroupKnowLevel();
}

void GroupToggle(uint8_t type, int slot) {
    // Toggling an unused slot adds nothing, because SetMember refuses it.
    GroupSet(type, slot, !GroupHas(type, slot));
}

void GroupKnowLevel() {
    RememberParts();
    Group.RectsKnown = false;
}

bool GroupDropIfLevelChanged() {
    // An empty group has nothing to lose, so it never counts as dropped.
    if (Group.Count == 0) return false;
    if (std::memcmp(Group.KnownParts, LevelImage.Bytes + OffsetObjects, sizeof Group.KnownParts) ==
        0)
        return false;
    GroupClear();
    return true;
}

bool KindPickable(uint8_t type) {
    const EditorSettingsRecord &settings = EditorState.EditorSettings;
    // ShowFlagOf gives 0 for PartNone, so PartNone is never pickable.
    if (!(settings.DisplayFlags & ShowFlagOf(type))) return false;
    // A kind named in none of the three two-bit fields of SelectingPriority cannot be picked, even
    // when it is shown.
    for (int k = 0; k < PriorityKinds; ++k)
        if (PriorityKind(settings.SelectingPriority, k) == type) return true;
    return false;
}

bool GroupDropUnpickable() {
    bool dropped = false;
    for (uint8_t type : Kinds) {
        // Only kinds that have members and are no longer pickable are emptied, slot by slot
        // through SetMember so that the counts follow.
        if (Group.KindCount[type] == 0 || KindPickable(type)) continue;
        for (int slot = 0; slot < SlotCountOf(type); ++slot)
            SetMember(type, slot, false);
        dropped = true;
    }
    // The rectangle cache is marked stale only when a member went.
    if (dropped) Group.RectsKnown = false;
    return dropped;
}

bool PickAt(int16_t x, int16_t y, uint8_t &type, int &slot) {
    bool found = false;
    KeepingSelection([&] {
        const uint8_t priority = EditorState.EditorSettings.SelectingPriority;
        // Kinds are tried in SelectingPriority's order, and the loop stops at the first hit, so a
        // kind earlier in the order wins where parts overlap.
        for (int k = 0; k < PriorityKinds && !found; ++k) {
            const uint8_t kind = PriorityKind(priority, k);
            if (kind == PartNone || !KindPickable(kind)) continue;
            if (HitTest(kind, x, y, 0).Found) {
                found = true;
                type = kind;
                // The slot is read from the Selection's Index after the hit test, before
                // KeepingSelection restores the Selection.
                slot = EditorState.Selection.Index;
            }
        }
    });
    return found;
}

void GroupAddEnclosed(int x1, int y1, int x2, int y2) {
    // Corners given in any order are turned into top-left and bottom-right.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    for (uint8_t type : Kinds) {
        if (!KindPickable(type)) continue;
        const int slots = SlotCountOf(type);
        for (int slot = 0; slot < slots; ++slot) {
            PartRect r{};
            if (!PartRectangle(type, slot, r)) continue;
            // The box is inclusive: a part with Left 10 and Width 10 ends at column 19 and fits a
            // box with x2 = 19, since 10 + 10 <= 20.
            if (r.Left >= x1 && r.Top >= y1 && r.Left + r.Width <= x2 + 1 &&
                r.Top + r.Height <= y2 + 1)
                SetMember(type, slot, true);
        }
    }
    // One snapshot for the whole batch rather than one per SetMember.
    GroupKnowLevel();
}

void GroupAddAll() {
    for (uint8_t type : Kinds) {
        if (!KindPickable(type)) continue;
        // Terrain is scanned up to TerrainCount entries and the other tables over every slot;
        // SetMember leaves out unused slots.
        const int slots = type == PartTerrain ? TerrainCount(LevelImage) : SlotCountOf(type);
        for (int slot = 0; slot < slots; ++slot)
            SetMember(type, slot, true);
    }
    GroupKnowLevel();
}

bool GroupBounds(PartRect &bounds) {
    if (!GroupUsable()) return false;
    KnowRects();
    // Worked out once per set of kept rectangles; an empty group leaves BoundsKnown false and
    // Bounds untouched.
    if (!Group.BoundsKnown) Group.BoundsKnown = WorkOutBounds(Group.Bounds);
    if (Group.BoundsKnown) bounds = Group.Bounds;
    return Group.BoundsKnown;
}

int GroupStepX() {
    return GridX(Group.KindCount[PartObject] > 0, Group.KindCount[PartSteel] > 0);
}

int GroupStepY() {
    return GridY(Group.KindCount[PartSteel] > 0);
}

void GroupMoveBy(int dx, int dy, int &movedX, int &movedY) {
    movedX = 0;
    movedY = 0;
    if (!GroupUsable()) return;
    KnowRects();
    const MoveRange range = WorkOutRange();
    // Each axis is clamped on its own: with step 8 and an allowed range of -12..20, a request of
    // 13 moves 8 and one of -13 moves -8.
    movedX = MoveRange::Clamp(dx, range.XLo, range.XHi, GroupStepX());
    movedY = MoveRange::Clamp(dy, range.YLo, range.YHi, GroupStepY());
    // When the clamp leaves no move, nothing changes, not even the snapshot.
    if (movedX == 0 && movedY == 0) return;
    bool uniform = true;
    // MovePartsInUse gets each kind's flags and kept rectangles by slot. The call comes before `&&
    // uniform`, so a kind after a false result is still moved.
    for (uint8_t type : Kinds)
        if (Group.KindCount[type] > 0)
            uniform = MovePartsInUse(type, MemberFlag(type, 0), Group.Rects + RectIndex(type, 0),
                                     movedX, movedY) &&
                      uniform;
    // The bounds and the range follow the move, unless the editing
    // operations put a member elsewhere: then they are worked out anew.
    Group.RangeKnown = Group.RangeKnown && uniform;
    // Shifting the cached range: -16..40 becomes -24..32 after a move of 8.
    Group.RangeXLo -= movedX, Group.RangeXHi -= movedX;
    Group.RangeYLo -= movedY, Group.RangeYHi -= movedY;
    Group.BoundsKnown = Group.BoundsKnown && uniform;
    Group.Bounds.Left += movedX, Group.Bounds.Top += movedY;
    // The tables now hold the group's own move; remembering them keeps GroupDropIfLevelChanged
    // from taking it for an outside change.
    RememberParts();
}

void GroupRemoveAll() {
    if (!GroupUsable()) return;
    KeepingSelection([&] {
        SelectionRecord &s = EditorState.Selection;
        // Terrain from the back, so that the entries still to go keep their places.
        for (int slot = TerrainSlots - 1; slot >= 0; --slot)
            if (Group.Terrain[slot] && SelectMember(PartTerrain, slot)) RemovePart();
        // Object and steel slots do not shift when one is removed, so forward order is enough for
        // them.
        for (uint8_t type : {PartObject, PartSteel})
            for (int slot = 0; slot < SlotCountOf(type); ++slot)
                if (GroupHas(type, slot) && SelectMember(type, slot)) RemovePart();
        s.Type = PartNone;
    });
    // The emptied group takes the changed tables as known, leaving nothing to be dropped later.
    GroupClear();
    GroupKnowLevel();
}

void GroupReadRects() {
    KnowRects();
}

PartRect GroupMemberRect(uint8_t type, int slot) {
    // A non-member or a stale cache gives a zero rectangle rather than old data.
    if (!GroupHas(type, slot) || !Group.RectsKnown) return {};
    return Group.Rects[RectIndex(type, slot)];
}

const uint8_t *GroupKindMembers(uint8_t type) {
    return MemberFlag(type, 0);
}

const PartRect *GroupKindRects(uint8_t type) {
    // Points into Rects at the kind's first slot, so the result is indexed by slot like
    // GroupKindMembers.
    return Group.Rects + RectIndex(type, 0);
}

void PartListFromGroup(PartListRecord &list) {
    list.Parts.clear();
    PartRect bounds{};
    if (!GroupBounds(bounds)) return;
    // The origin is the bounds' top-left rounded down to the group's grid, so the offsets keep
    // members on their grid: with bounds.Left 13 and step 8 the origin is 8, and an object at 16
    // is listed at 8.
    const int originX = FloorTo(bounds.Left, GroupStepX());
    const int originY = FloorTo(bounds.Top, GroupStepY());
    KeepingSelection([&] {
        const SelectionRecord &s = EditorState.Selection;
        ForEachMember([&](uint8_t type, int slot) {
            const PartRect r = RectangleInUse(type, slot);
            // The member's TypeNumber and Flags are read from the Selection after SelectSlotInUse.
            SelectSlotInUse(type, slot);
            // Far-off parts of a damaged level come as near as the text form allows.
            const int x = r.Left - originX, y = r.Top - originY;
            list.Parts.push_back({type, static_cast<int16_t>(x > 4095 ? 4095 : x),
                                  static_cast<int16_t>(y > 1023 ? 1023 : y), s.TypeNumber,
                                  s.Flags});
        });
    });
}

void PartListFromSelection(PartListRecord &list) {
    list.Parts.clear();
    const SelectionRecord &s = EditorState.Selection;
    if (s.Type == PartNone) return;
    // A single part at offset 0, 0; steel gets flags 0, as PastePartList also gives it.
    list.Parts.push_back({s.Type, 0, 0, s.TypeNumber, s.Type == PartSteel ? uint8_t{0} : s.Flags});
}

PasteOutcome PastePartList(const PartListRecord &list, int16_t x, int16_t y, uint8_t &fullType) {
    if (list.Parts.empty()) return PasteOutcome::Empty;
    int counts[4] = {};
    // Entries with a type outside object..steel are counted nowhere and are skipped when adding.
    for (const ListedPart &p : list.Parts)
        if (p.Type >= PartObject && p.Type <= PartSteel) ++counts[p.Type];
    CountParts();
    const int used[4] = {0, PartCounts.ObjectCount, PartCounts.TerrainCount, PartCounts.SteelCount};
    for (uint8_t type : Kinds) {
        // Every kind's room is checked before anything is added, so a full table leaves the level
        // unchanged.
        if (used[type] + counts[type] > SlotCountOf(type)) {
            fullType = type;
            return PasteOutcome::TableFull;
        }
    }

    const int gridX = GridX(counts[PartObject] > 0, counts[PartSteel] > 0);
    const int gridY = GridY(counts[PartSteel] > 0);
    // The paste point is rounded down to the grid of the list's kinds, the same grid
    // PartListFromGroup used for its offsets.
    const int originX = FloorTo(x, gridX), originY = FloorTo(y, gridY);
    MoveRange range;
    for (const ListedPart &p : list.Parts) {
        uint8_t w = 0, h = 0;
        PartSize(p.Type, p.TypeNumber, w, h);
        // Strict limits: every pasted part must end up within its kind's limits.
        range.Take(p.Type, originX + p.X, originY + p.Y, w, h, false);
    }
    // The smallest grid shift that brings every part within its limits. An object that would start
    // at -40 with a limit of -8 gives lo = 32 and a shift of 32; with every part within its limits
    // the shift is 0.
    const int shiftX = MoveRange::Clamp(0, range.XLo, range.XHi, gridX);
    const int shiftY = MoveRange::Clamp(0, range.YLo, range.YHi, gridY);

    // The group is rebuilt from the pasted parts alone.
    GroupClear();
    SelectionRecord &s = EditorState.Selection;
    for (const ListedPart &p : list.Parts) {
        if (p.Type < PartObject || p.Type > PartSteel) continue;
        s.Type = p.Type;
        s.TypeNumber = p.TypeNumber;
        s.Flags = p.Type == PartSteel ? 0 : p.Flags;
        // Index -1, as ClearSelection leaves it; after AddCopyOfPart reports Done, s.Index is read
        // as the new part's slot.
        s.Index = -1;
        PartSize(p.Type, p.TypeNumber, s.Width, s.Height);
        const int16_t px = ToI16(originX + p.X + shiftX), py = ToI16(originY + p.Y + shiftY);
        s.X = px;
        s.Y = py;
        if (AddCopyOfPart(px, py) == EditOutcome::Done) SetMember(p.Type, s.Index, true);
    }
    ClearSelection();
    // The tables with the pasted parts become the known ones, so the new group is not dropped as
    // changed.
    GroupKnowLevel();
    return PasteOutcome::Done;
}
