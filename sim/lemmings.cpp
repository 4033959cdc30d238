// The lemming states, update by update, as the DOS game moves them. A
// handler returns true when the object check follows at the new position.
#include <algorithm>

#include "sim/lemming_step.h"
#include "sim/play_state.h"

namespace {

constexpr uint8_t BrickColour = 3; // a fixed colour of every set's palette

// The pixel test with the row clipped at m from above.
bool SolidC(const PlayRecord &p, int x, int y, int m) {
    // When y lies above m the pixel on row m is tested instead, so a lemming whose foot is at y =
    // -2 tested with m = 0 reads row 0; rows above the world are otherwise never solid.
    return Solid(p, x, std::max(y, m));
}

// WorldMaxX lies past the terrain's width, so x from 1584 to 1647 is inside yet has no solid
// pixels.
bool OutsideX(int x) {
    return x < 0 || x > WorldMaxX;
}

// The lemming stays in play.Lemmings; StepLemming skips a removed lemming except for its particle
// countdown.
void Remove(PlayRecord &play, Lemming &l) {
    l.Removed = true;
    ++play.Removed;
}

// Removed when it fell out of the bottom of the level.
bool FellOut(PlayRecord &play, Lemming &l) {
    // A foot at y 164 or more counts as gone; the caller returns false so no object check runs.
    if (l.Y <= WorldMaxY) return false;
    Remove(play, l);
    return true;
}

// The head above the top: put back, turned round; a jumper walks on.
void TopRule(PlayRecord &play, Lemming &l) {
    // The sprite top is Y - FootY; when it is above -5 the foot is set so that the top sits at -7.
    if (l.Y - FootY(l) >= HeadLimit) return;
    l.Y = static_cast<int16_t>(-7 + FootY(l));
    Turn(l);
    if (l.State == LemmingState::Jumper) Transition(play, l, LemmingState::Walker);
}

void ClearPixel(PlayRecord &p, int x, int y) {
    if (x >= 0 && x < WorldWidth && y >= 0 && y < WorldHeight) p.Terrain[y * WorldWidth + x] = 0;
}

// Removes the set pixels of a w x h mask with its top-left at (x, y).
void ApplyMask(PlayRecord &p, const uint8_t *mask, int w, int h, int x, int y) {
    // The mask is row-major, w bytes per row; pixels outside the terrain are skipped by
    // ClearPixel.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (mask[r * w + c]) ClearPixel(p, x + c, y + r);
}

int DirIndex(const Lemming &l) {
    // Index into the masks' first dimension: 1 for left, 0 for right and also for Dir 0.
    return l.Dir < 0 ? 1 : 0;
}

// A one-way cell that faces against dir.
bool OneWayAgainst(uint8_t cell, int dir) {
    // A left-facing cell stops anything not moving left and a right-facing cell anything not
    // moving right, so Dir 0 is stopped by both.
    return (cell == CellOneWayLeft && dir != -1) || (cell == CellOneWayRight && dir != 1);
}

// Falls up to 3 pixels; how many it fell (3: still in the air).
int FallUpTo3(PlayRecord &p, Lemming &l) {
    // Returns 0 when the foot pixel is already solid; each further pixel is tested with the clip
    // row set to the count so far.
    int d = 0;
    while (d < 3 && !SolidC(p, l.X, l.Y, d)) {
        ++d;
        ++l.Y;
    }
    return d;
}

// Steps one pixel, then measures the wall at the new foot: d counts solid pixels directly above
// the foot, up to 7.
bool Walker(PlayRecord &p, Lemming &l) {
    l.X = static_cast<int16_t>(l.X + l.Dir);
    if (OutsideX(l.X)) {
        Turn(l); // x is not moved back
        return true;
    }
    if (SolidC(p, l.X, l.Y, 0)) {
        int d = 0;
        while (d <= 6 && SolidC(p, l.X, l.Y - 1 - d, -1 - d))
            ++d;
        // Seven or more solid pixels make a wall to climb or turn at; 3 to 6 make a jump that
        // starts 2 pixels up; 0 to 2 are stepped up at once. For example, rows Y-1..Y-4 solid and
        // Y-5 clear gives d = 4, a jumper.
        if (d == 7) {
            if (l.IsClimber)
                Transition(p, l, LemmingState::Climber);
            else
                Turn(l);
        } else if (d >= 3) {
            Transition(p, l, LemmingState::Jumper);
            l.Y = static_cast<int16_t>(l.Y - 2);
            TopRule(p, l);
        } else {
            l.Y = static_cast<int16_t>(l.Y - d);
            TopRule(p, l);
        }
        return true;
    }
    // No ground at the foot: it searches up to 3 pixels down for ground and stops on the first it
    // finds; none found means 4 pixels down in all and a fall.
    bool found = false;
    for (int d = 1; d <= 3 && !found; ++d) {
        ++l.Y;
        found = SolidC(p, l.X, l.Y, d);
    }
    if (!found) {
        ++l.Y;
        Transition(p, l, LemmingState::Faller);
    }
    return !FellOut(p, l);
}

bool Jumper(PlayRecord &p, Lemming &l) {
    // Rises at most 2 pixels an update while the pixel above the foot is solid; rising fewer means
    // the wall's top was reached, and it walks on.
    int d = 0;
    while (d < 2 && SolidC(p, l.X, l.Y - 1, -1 - d)) {
        ++d;
        --l.Y;
    }
    if (d < 2) Transition(p, l, LemmingState::Walker);
    TopRule(p, l);
    return true;
}

bool Faller(PlayRecord &p, Lemming &l) {
    // FallCounter starts at 3 and grows by 3 for each full 3-pixel drop, so a floater opens after
    // five such updates (18) and a lemming splats once it has reached 63 after twenty.
    if (l.FallCounter > 16 && l.IsFloater) {
        Transition(p, l, LemmingState::Floater);
        return true;
    }
    int d = 0;
    while (d < 3 && !SolidC(p, l.X, l.Y, d)) {
        ++d;
        ++l.Y;
        if (FellOut(p, l)) return false;
    }
    if (d == 3) {
        // Capped at 255 so the byte does not wrap back below the splat threshold on long falls.
        l.FallCounter = static_cast<uint8_t>(std::min(l.FallCounter + 3, 255));
        return true;
    }
    // A splatter still gets its object check: an exit saves it.
    Transition(p, l, l.FallCounter > 60 ? LemmingState::Splatter : LemmingState::Walker);
    return true;
}

bool Floater(PlayRecord &p, Lemming &l) {
    // Indexes 0..15 are used once, then 8..15 repeat: three updates of 3 pixels and one of 3, a
    // rise of 1, a pause, then a steady 1 or 2 pixels down.
    static const int8_t dy[16] = {3, 3, 3, 3, -1, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    static const uint8_t frame[16] = {1, 2, 3, 5, 5, 5, 5, 5, 5, 6, 7, 7, 6, 5, 4, 4};
    const int i = l.FloatIndex;
    l.Frame = frame[i];
    l.FloatIndex = static_cast<uint8_t>(i + 1 == 16 ? 8 : i + 1);
    // Rises and pauses skip the ground test; drops go pixel by pixel and land as a walker on the
    // first solid pixel.
    if (dy[i] <= 0) {
        l.Y = static_cast<int16_t>(l.Y + dy[i]);
    } else {
        for (int m = 0; m < dy[i]; ++m) {
            if (SolidC(p, l.X, l.Y, m)) {
                Transition(p, l, LemmingState::Walker);
                return true;
            }
            ++l.Y;
        }
    }
    return !FellOut(p, l);
}

bool Climber(PlayRecord &p, Lemming &l) {
    // Frames 0..3 only look for the top: a free pixel at Y-7-Frame starts the hoist, with the foot
    // moved to Y - Frame + 2 (two down at frame 0, one up at frame 3).
    if (l.Frame <= 3) {
        if (!SolidC(p, l.X, l.Y - 7 - l.Frame, 0)) {
            l.Y = static_cast<int16_t>(l.Y - l.Frame + 2);
            Transition(p, l, LemmingState::Hoister);
            TopRule(p, l);
        }
        return true;
    }
    --l.Y;
    // Climbing on frames 4 and up, it falls off when the head would pass the limit (Y below 7) or
    // when the pixel behind it at head height is solid, and lands 2 pixels away from the wall
    // after turning.
    if (l.Y - 12 < HeadLimit || SolidC(p, l.X - l.Dir, l.Y - 8, -8)) {
        Transition(p, l, LemmingState::Faller);
        Turn(l);
        l.X = static_cast<int16_t>(l.X + 2 * l.Dir);
    }
    return true;
}

bool Hoister(PlayRecord &p, Lemming &l) {
    if (l.EndOfAnim) {
        Transition(p, l, LemmingState::Walker);
        TopRule(p, l);
        return true;
    }
    // Frames 1 to 4 lift it 2 pixels each, 8 in all; other frames skip the object check.
    if (l.Frame >= 1 && l.Frame <= 4) {
        l.Y = static_cast<int16_t>(l.Y - 2);
        TopRule(p, l);
        return true;
    }
    return false;
}

void LayBrick(PlayRecord &p, const Lemming &l) {
    // The brick lies on the row above the foot, 6 pixels long: X..X+5 facing right, X-4..X+1
    // facing left, filling only empty pixels.
    const int y = l.Y - 1;
    if (y < 0 || y >= WorldHeight) return;
    const int first = l.Dir > 0 ? l.X : l.X - 4;
    for (int x = first; x < first + 6; ++x)
        if (x >= 0 && x < WorldWidth && p.Terrain[y * WorldWidth + x] == 0)
            p.Terrain[y * WorldWidth + x] = BrickColour;
}

// Stops building, turned round unless `turn` is false.
bool StopBuilding(PlayRecord &p, Lemming &l, LemmingState s, bool turn) {
    Transition(p, l, s);
    if (turn) Turn(l);
    TopRule(p, l);
    return true;
}

bool Builder(PlayRecord &p, Lemming &l) {
    // The brick is laid at frame 9, and also at frame 10 while 9 bricks are left; these frames
    // skip the object check.
    if (l.Frame == 9 || (l.Frame == 10 && l.BricksLeft == 9)) {
        LayBrick(p, l);
        return false;
    }
    // Frame 0 is reached only when the animation wraps, because StepLemming advances the frame
    // before this handler runs.
    if (l.Frame != 0) return true;
    l.X = static_cast<int16_t>(l.X + l.Dir);
    --l.Y;
    if (l.X <= 0 || l.X > WorldMaxX || SolidC(p, l.X, l.Y - 1, -1))
        return StopBuilding(p, l, LemmingState::Walker, true);
    l.X = static_cast<int16_t>(l.X + l.Dir);
    if (SolidC(p, l.X, l.Y - 1, -1)) return StopBuilding(p, l, LemmingState::Walker, true);
    // BricksLeft starts at 12 and drops once a cycle; reaching 0 shrugs without turning round.
    if (--l.BricksLeft == 0) return StopBuilding(p, l, LemmingState::Shrugger, false);
    // Stops when solid terrain is 2 pixels ahead at head height, or x is at or past an edge.
    if (SolidC(p, l.X + 2 * l.Dir, l.Y - 9, -9) || l.X <= 0 || l.X > WorldMaxX)
        return StopBuilding(p, l, LemmingState::Walker, true);
    if (l.Y - 13 < HeadLimit) return StopBuilding(p, l, LemmingState::Walker, false);
    return true;
}

bool Shrugger(PlayRecord &p, Lemming &l) {
    if (!l.EndOfAnim) return false;
    Transition(p, l, LemmingState::Walker);
    return true;
}

bool Basher(PlayRecord &p, Lemming &l) {
    // The same four masks serve both halves of a 32-frame cycle: k 2..5 (frames 2..5 and 18..21)
    // carve with mask k-2, its top-left 8 pixels behind and 10 above the foot.
    const int k = l.Frame % 16;
    if (k >= 2 && k <= 5) {
        ApplyMask(p, &LemmingArt.BashMasks[DirIndex(l)][k - 2][0][0], BashMaskWidth, BashMaskHeight,
                  l.X - 8, l.Y - 10);
        // Only once a cycle (frame 5, not 21): anything left to bash?
        if (l.Frame == 5) {
            bool more = false;
            // Looks at four pixels from 8 to 11 pixels ahead, 6 above the foot; none solid ends
            // the bash.
            for (int n = 0; n <= 3 && !more; ++n)
                more = Solid(p, l.X + 8 * l.Dir + n * l.Dir, l.Y - 6);
            if (!more) Transition(p, l, LemmingState::Walker);
        }
        return false;
    }
    // k 11..15 move one pixel a frame; every other frame skips the object check.
    if (k < 11) return false;
    l.X = static_cast<int16_t>(l.X + l.Dir);
    if (OutsideX(l.X)) {
        Transition(p, l, LemmingState::Walker);
        Turn(l);
        return true;
    }
    if (FallUpTo3(p, l) == 3) {
        Transition(p, l, LemmingState::Faller);
        return true;
    }
    // Steel or an opposing arrow in the cell 8 ahead and 8 up turns it round; the mask already
    // carved this frame is not undone.
    const uint8_t front = MapAt(p, l.X + 8 * l.Dir, l.Y - 8);
    if (front == CellSteel || OneWayAgainst(front, l.Dir)) {
        Transition(p, l, LemmingState::Walker);
        Turn(l);
    }
    return true;
}

bool Miner(PlayRecord &p, Lemming &l) {
    switch (l.Frame) {
    case 1:
        // Frame 2's mask sits one pixel further forward and one lower than frame 1's, so the two
        // cut a sloping tunnel.
        ApplyMask(p, &LemmingArt.MineMasks[DirIndex(l)][0][0][0], MineMaskWidth, MineMaskHeight,
                  l.X - 8, l.Y - 13);
        return false;
    case 2:
        ApplyMask(p, &LemmingArt.MineMasks[DirIndex(l)][1][0][0], MineMaskWidth, MineMaskHeight,
                  l.X + l.Dir - 8, l.Y + 1 - 13);
        return false;
    case 0:
        ++l.Y;
        return !FellOut(p, l);
    case 3:
    // Frames 3 and 15 move two pixels forward one at a time so the edge test sees each pixel; only
    // frame 3 also steps down.
    case 15: {
        for (int step = 0; step < 2; ++step) {
            l.X = static_cast<int16_t>(l.X + l.Dir);
            if (OutsideX(l.X)) {
                Transition(p, l, LemmingState::Walker);
                Turn(l);
                return true;
            }
        }
        if (l.Frame == 3) {
            ++l.Y;
            if (FellOut(p, l)) return false;
        }
        if (!SolidC(p, l.X, l.Y, 0)) {
            Transition(p, l, LemmingState::Faller);
            return true;
        }
        // The game stops a miner at a right arrow whichever way it mines.
        const uint8_t here = MapAt(p, l.X, l.Y);
        if (here == CellSteel || (here == CellOneWayLeft && l.Dir != -1) ||
            here == CellOneWayRight) {
            Transition(p, l, LemmingState::Walker);
            Turn(l);
        }
        return true;
    }
    default:
        return false;
    }
}

// Clears the solid pixels of x-4..x+4 on row r (0 at the least).
bool DigRow(PlayRecord &p, const Lemming &l, int r) {
    // Rows above the world are clamped to row 0, and a row at or below the bottom clears nothing,
    // so a digger there becomes a faller.
    r = std::max(r, 0);
    if (r >= WorldHeight) return false;
    bool any = false;
    for (int x = l.X - 4; x <= l.X + 4; ++x)
        if (Solid(p, x, r)) {
            p.Terrain[r * WorldWidth + x] = 0;
            any = true;
        }
    return any;
}

bool Digger(PlayRecord &p, Lemming &l) {
    // A digger new this state clears the two rows above its foot and keeps frame 0, so it digs on
    // that very update; after that it advances its own frame, since StepLemming leaves digger
    // frames alone.
    if (l.NewDigger) {
        DigRow(p, l, l.Y - 2);
        DigRow(p, l, l.Y - 1);
        l.NewDigger = false;
    } else {
        l.Frame = static_cast<uint8_t>((l.Frame + 1) % 16);
    }
    // Digs only at frames 0 and 8: it clears its foot row, then stands one pixel lower; an empty
    // row means nothing was left to dig.
    if (l.Frame != 0 && l.Frame != 8) return false;
    const int r = l.Y;
    ++l.Y;
    if (FellOut(p, l)) return false;
    if (!DigRow(p, l, r))
        Transition(p, l, LemmingState::Faller);
    else if (MapAt(p, l.X, l.Y) == CellSteel)
        Transition(p, l, LemmingState::Walker);
    return true;
}

bool Blocker(PlayRecord &p, Lemming &l) {
    // Without ground the field must be put back before walking, or its force cells would remain.
    if (!SolidC(p, l.X, l.Y, 0)) {
        RemoveBlockerField(p, l);
        Transition(p, l, LemmingState::Walker);
    }
    return false;
}

bool Ohno(PlayRecord &p, Lemming &l) {
    // Until the animation ends it still falls up to 3 pixels an update; the explosion happens on
    // the next update, in Exploder.
    if (l.EndOfAnim) {
        Transition(p, l, LemmingState::Exploder);
        return false;
    }
    int d = 0;
    while (d < 3 && !SolidC(p, l.X, l.Y, d)) {
        ++d;
        ++l.Y;
        if (FellOut(p, l)) return false;
    }
    return true;
}

bool Exploder(PlayRecord &p, Lemming &l) {
    RemoveBlockerField(p, l);
    const uint8_t here = MapAt(p, l.X, l.Y);
    // No crater is made when the foot's cell is steel or water; the mask's top-left is 8 left of
    // and 14 above the foot.
    if (here != CellSteel && here != CellWater)
        ApplyMask(p, &LemmingArt.ExplosionMask[0][0], ExplosionMaskWidth, ExplosionMaskHeight,
                  l.X - 8, l.Y - 14);
    Remove(p, l);
    // The particle countdown keeps running in StepLemming after removal, for 52 updates.
    l.ParticleTimer = ParticleUpdates;
    return false;
}

bool Drowner(PlayRecord &p, Lemming &l) {
    if (l.EndOfAnim) {
        Remove(p, l);
        return false;
    }
    // Drifts one pixel forward while the pixel 8 ahead on the foot row is empty.
    if (!Solid(p, l.X + 8 * l.Dir, l.Y)) l.X = static_cast<int16_t>(l.X + l.Dir);
    return false;
}

// Burners and splatters stay where they are until their animation ends.
bool DiesAtEnd(PlayRecord &p, Lemming &l) {
    if (l.EndOfAnim) Remove(p, l);
    return false;
}

bool Exiter(PlayRecord &p, Lemming &l) {
    if (l.EndOfAnim) {
        // Counted in both Removed and Saved, so it leaves LemmingsOut and never adds to
        // LemmingsDead.
        Remove(p, l);
        l.Saved = true;
        ++p.Saved;
    }
    return false;
}

// Burner and Splatter share DiesAtEnd; a true result means the object check runs at the new
// position.
bool RunState(PlayRecord &p, Lemming &l) {
    switch (l.State) {
    case LemmingState::Walker:
        return Walker(p, l);
    case LemmingState::Jumper:
        return Jumper(p, l);
    case LemmingState::Faller:
        return Faller(p, l);
    case LemmingState::Floater:
        return Floater(p, l);
    case LemmingState::Splatter:
        return DiesAtEnd(p, l);
    case LemmingState::Climber:
        return Climber(p, l);
    case LemmingState::Hoister:
        return Hoister(p, l);
    case LemmingState::Builder:
        return Builder(p, l);
    case LemmingState::Shrugger:
        return Shrugger(p, l);
    case LemmingState::Basher:
        return Basher(p, l);
    case LemmingState::Miner:
        return Miner(p, l);
    case LemmingState::Digger:
        return Digger(p, l);
    case LemmingState::Blocker:
        return Blocker(p, l);
    case LemmingState::Ohno:
        return Ohno(p, l);
    case LemmingState::Exploder:
        return Exploder(p, l);
    case LemmingState::Drowner:
        return Drowner(p, l);
    case LemmingState::Burner:
        return DiesAtEnd(p, l);
    case LemmingState::Exiter:
        return Exiter(p, l);
    }
    return false;
}

void ObjectCheck(PlayRecord &p, Lemming &l) {
    l.Below = MapAt(p, l.X, l.Y);
    l.Front = MapAt(p, l.X + 8 * l.Dir, l.Y - 8);
    const uint8_t below = l.Below;
    // Trap cells carry the trap's slot; an idle trap starts its animation from frame 0 and removes
    // the lemming, a busy one lets it pass, and neither case goes on to the cells below.
    if (below >= TrapCell) {
        const int n = below - TrapCell;
        if (n < static_cast<int>(p.Traps.size()) && p.Traps[n] >= 0) {
            PlayObject &trap = p.Objects[static_cast<size_t>(p.Traps[n])];
            if (!trap.Animating) {
                trap.Animating = true;
                trap.Frame = 0;
                Remove(p, l);
            }
        }
        return;
    }
    switch (below) {
    case CellExit:
        // A faller over an exit is not saved; a splatter, checked after landing, is.
        if (l.State != LemmingState::Faller) Transition(p, l, LemmingState::Exiter);
        break;
    case CellForceLeft:
        if (l.Dir == 1) Turn(l);
        break;
    case CellForceRight:
        if (l.Dir == -1) Turn(l);
        break;
    case CellWater:
        Transition(p, l, LemmingState::Drowner);
        break;
    case CellFire:
        Transition(p, l, LemmingState::Burner);
        break;
    default:
        break;
    }
}

// StepLemming does not advance these two states' frames: Floater sets its frame from its table and
// Digger counts its own.
bool AnimatesItself(LemmingState s) {
    return s == LemmingState::Floater || s == LemmingState::Digger;
}

} // namespace

Animation AnimationFor(LemmingState s, int dir) {
    // Dir 0, a splatter's, picks the right-facing animation in directional states.
    const bool left = dir < 0;
    switch (s) {
    case LemmingState::Walker:
        return left ? Animation::WalkerLeft : Animation::WalkerRight;
    case LemmingState::Jumper:
        return left ? Animation::JumperLeft : Animation::JumperRight;
    case LemmingState::Faller:
        return left ? Animation::FallerLeft : Animation::FallerRight;
    case LemmingState::Floater:
        return left ? Animation::FloaterLeft : Animation::FloaterRight;
    case LemmingState::Splatter:
        return Animation::Splatter;
    case LemmingState::Climber:
        return left ? Animation::ClimberLeft : Animation::ClimberRight;
    case LemmingState::Hoister:
        return left ? Animation::HoisterLeft : Animation::HoisterRight;
    case LemmingState::Builder:
        return left ? Animation::BuilderLeft : Animation::BuilderRight;
    case LemmingState::Shrugger:
        return left ? Animation::ShruggerLeft : Animation::ShruggerRight;
    case LemmingState::Basher:
        return left ? Animation::BasherLeft : Animation::BasherRight;
    case LemmingState::Miner:
        return left ? Animation::MinerLeft : Animation::MinerRight;
    case LemmingState::Digger:
        return Animation::Digger;
    case LemmingState::Blocker:
        return Animation::Blocker;
    case LemmingState::Ohno:
        return Animation::Ohno;
    case LemmingState::Exploder:
        return Animation::Exploder;
    case LemmingState::Drowner:
        return Animation::Drowner;
    case LemmingState::Burner:
        return Animation::Burner;
    case LemmingState::Exiter:
        return Animation::Exiter;
    }
    return Animation::WalkerRight;
}

int FootY(const Lemming &l) {
    return AnimationShapes[static_cast<int>(l.Anim)].FootY;
}

void Turn(Lemming &l) {
    // The frame is kept, so the mirrored animation is taken to have the same frame count.
    l.Dir = static_cast<int8_t>(-l.Dir);
    l.Anim = MirroredAnimation(l.Anim);
}

void Transition(PlayRecord &play, Lemming &l, LemmingState s) {
    // Assigning the state a lemming already has resets nothing, so counters such as BricksLeft
    // keep running.
    if (l.State == s) return;
    l.State = s;
    l.Frame = 0;
    l.EndOfAnim = false;
    l.FallCounter = 0;
    l.BricksLeft = 0;
    l.FloatIndex = 0;
    switch (s) {
    case LemmingState::Splatter:
        // Dir is zeroed before the animation is chosen below, which is why Anim is set last.
        l.Dir = 0;
        l.BombTimer = 0;
        break;
    case LemmingState::Blocker:
        WriteBlockerField(play, l);
        break;
    case LemmingState::Digger:
        l.NewDigger = true;
        break;
    case LemmingState::Faller:
        // FallCounter was just reset to 0; a faller starts at 3 instead.
        l.FallCounter = FallerStartCounter;
        break;
    case LemmingState::Builder:
        l.BricksLeft = BuilderBricks;
        break;
    case LemmingState::Miner:
        // A new miner stands one pixel lower, inside the ground its first masks cut.
        ++l.Y;
        break;
    default:
        break;
    }
    l.Anim = AnimationFor(s, l.Dir);
}

namespace {
// Offsets of the blocker field's nine cells: columns -4, 0, +4 by rows -6, -2, +2.
constexpr int FieldDx[3] = {-4, 0, 4};
// Offsets 4 apart put the nine points in nine different 4 x 4 cells: left column force-left,
// middle the centre, right column force-right.
constexpr int FieldDy[3] = {-6, -2, 2};
constexpr uint8_t FieldValue[3] = {CellForceLeft, CellBlockerCentre, CellForceRight};
} // namespace

void WriteBlockerField(PlayRecord &play, Lemming &l) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The old value is saved before writing so that RemoveBlockerField can put back exits,
            // arrows or steel it covered; cells off the grid read CellNone and are not written.
            l.FieldSaved[r * 3 + c] = MapAt(play, l.X + FieldDx[c], l.Y + FieldDy[r]);
            SetMapAt(play, l.X + FieldDx[c], l.Y + FieldDy[r], FieldValue[c]);
        }
    l.HasBlockerField = true;
}

void RemoveBlockerField(PlayRecord &play, Lemming &l) {
    // Cells are restored at the current X and Y, which match where the field was written while the
    // blocker has not moved.
    if (!l.HasBlockerField) return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            SetMapAt(play, l.X + FieldDx[c], l.Y + FieldDy[r], l.FieldSaved[r * 3 + c]);
    l.HasBlockerField = false;
}

bool BlockerFieldFree(const PlayRecord &play, const Lemming &l) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const uint8_t v = MapAt(play, l.X + FieldDx[c], l.Y + FieldDy[r]);
            // Any field cell already there, such as a nearby blocker's, makes the spot unfit.
            if (v == CellForceLeft || v == CellForceRight || v == CellBlockerCentre) return false;
        }
    return true;
}

void StepLemming(PlayRecord &play, Lemming &l) {
    // Counts down even for removed lemmings, so an exploded lemming's particles run out.
    if (l.ParticleTimer > 0) --l.ParticleTimer;
    if (l.Removed) return;
    // A BombTimer of 0 means no countdown; when it reaches 0 no handler runs that update, and
    // lemmings in the air or dying go straight to Exploder.
    if (l.BombTimer != 0 && --l.BombTimer == 0) {
        const LemmingState s = l.State;
        const bool airborne = s == LemmingState::Faller || s == LemmingState::Floater ||
                              s == LemmingState::Drowner || s == LemmingState::Burner;
        Transition(play, l, airborne ? LemmingState::Exploder : LemmingState::Ohno);
        return;
    }
    if (!AnimatesItself(l.State)) {
        const AnimationShape &shape = AnimationShapes[static_cast<int>(l.Anim)];
        // EndOfAnim is raised on the update that would pass the last frame: with 8 frames,
        // stepping from frame 7 sets it, and a looping animation wraps to 0 while another stays on
        // 7.
        if (l.Frame + 1 < shape.Frames) {
            ++l.Frame;
            l.EndOfAnim = false;
        } else {
            l.EndOfAnim = true;
            if (shape.Loops) l.Frame = 0;
        }
    }
    if (RunState(play, l)) ObjectCheck(play, l);
}
