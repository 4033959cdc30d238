/*
 * Counts entrance objects in used object slots and notes whether any object the loaded set can
 * draw has the exit effect. It then checks the lemming, rescue and time words, and each failed
 * check sets one Problems bit.
 */
#include "level/playability.h"

#include "gfx/graphic_set.h"

PlayFindings FindPlayProblems(const LevelImageRecord &level) {
    PlayFindings f{0, 0};
    bool exit = false;
    for (int slot = 0; slot < ObjectSlots; ++slot) {
        if (!ObjectSlotUsed(level, slot)) continue;
        const int number = ReadObjectEntry(level, slot).ObjectNumber;
        if (number == EntranceObjectNumber) ++f.Entrances;
        // An object the set cannot draw lets nobody out.
        if (ObjectDescriptorValid(number) && ObjectTriggerEffect(number) == TriggerEffectExit)
            exit = true;
    }
    const int out = GetLevelWord(level, OffsetLemmingCount);
    const int saved = GetLevelWord(level, OffsetRescueCount);
    if (f.Entrances == 0) f.Problems |= PlayNoEntrance;
    if (!exit) f.Problems |= PlayNoExit;
    // Saving 5 of 4 sets this bit; 0 of 0 sets only PlayNoLemmings.
    if (saved > out) f.Problems |= PlaySaveMoreThanOut;
    if (out == 0) f.Problems |= PlayNoLemmings;
    if (GetLevelWord(level, OffsetTimeLimit) == 0) f.Problems |= PlayNoTime;
    if (f.Entrances > MaxEntrances) f.Problems |= PlayTooManyEntrances;
    return f;
}
