// The sample level pack level000.dat and the directly saved sample.lvl and
// extended.lvl, built from the plans in assets/levels/ through the level image
// helpers.
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/levels/levels.inc"
#include "codec/codec.h"
#include "level/level_image.h"
#include "tools/dravoli-assets/assets.h"

namespace {

// Fills a zeroed record field by field from the plan. Each count is narrowed to 16 bits, and
// entries beyond a slot limit are dropped without notice.
LevelImageRecord BuildLevel(const levels::LevelPlan &plan) {
    LevelImageRecord level{};
    uint8_t *b = level.Bytes;
    SetLevelWord(level, OffsetReleaseRate, static_cast<uint16_t>(plan.ReleaseRate));
    SetLevelWord(level, OffsetLemmingCount, static_cast<uint16_t>(plan.Lemmings));
    SetLevelWord(level, OffsetRescueCount, static_cast<uint16_t>(plan.Rescue));
    SetLevelWord(level, OffsetTimeLimit, static_cast<uint16_t>(plan.Minutes));
    // The eight skill counts are consecutive words, two bytes apart, starting at
    // OffsetSkillCounts.
    for (int i = 0; i < 8; ++i)
        SetLevelWord(level, OffsetSkillCounts + 2 * i, static_cast<uint16_t>(plan.Skills[i]));
    SetLevelWord(level, OffsetScreenStart, static_cast<uint16_t>(plan.ScreenStart));
    SetLevelWord(level, OffsetGraphicSetNumber, static_cast<uint16_t>(plan.Set));
    SetLevelWord(level, OffsetExtendedSetNumber, static_cast<uint16_t>(plan.Extended));
    SetLevelWord(level, OffsetVersionMark, ProgramVersion);
    std::memset(b + OffsetObjects, 0, ObjectSlots * ObjectEntryBytes);
    // Terrain slots are filled with EmptyTerrainMark instead of zero, so every slot the plan does
    // not fill below still reads as empty.
    std::memset(b + OffsetTerrainPieces, EmptyTerrainMark, TerrainSlots * TerrainEntryBytes);
    std::memset(b + OffsetSteelAreas, 0, SteelSlots * SteelEntryBytes);
    // Spaces go in first, so a short title ends up space padded: a 5-character title leaves
    // TitleLength - 5 spaces behind it. A longer title is cut at TitleLength with no terminator.
    std::memset(b + OffsetTitle, ' ', TitleLength);
    std::memcpy(b + OffsetTitle, plan.Title.data(),
                std::min<size_t>(plan.Title.size(), TitleLength));
    // Only the first TerrainSlots pieces are written. The object and steel loops below stop at
    // ObjectSlots and SteelSlots the same way.
    for (size_t i = 0; i < plan.Pieces.size() && i < TerrainSlots; ++i) {
        const levels::PieceAt &p = plan.Pieces[i];
        WriteTerrainEntry(level, static_cast<int>(i),
                          {static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y),
                           static_cast<uint8_t>(p.N), static_cast<uint8_t>(p.Flags)});
    }
    for (size_t i = 0; i < plan.Objects.size() && i < ObjectSlots; ++i) {
        const levels::ObjectAt &o = plan.Objects[i];
        WriteObjectEntry(level, static_cast<int>(i),
                         {static_cast<int16_t>(o.X), static_cast<int16_t>(o.Y),
                          static_cast<uint8_t>(o.N), static_cast<uint8_t>(o.Flags)});
    }
    for (size_t i = 0; i < plan.Steel.size() && i < SteelSlots; ++i) {
        const levels::SteelAt &s = plan.Steel[i];
        WriteSteelEntry(level, static_cast<int>(i),
                        {static_cast<int16_t>(s.X), static_cast<int16_t>(s.Y),
                         static_cast<uint8_t>(s.W), static_cast<uint8_t>(s.H)});
    }
    return level;
}

void IgnoreFailure() {} // EncodeAndProve reports through CodecError

// Each pack level is compressed and proved, then appended, so level000.dat is written only once
// every level has compressed. On the first failure nothing is written and false is returned. The
// two direct level files are written after it.
bool WriteLevels(const std::string &dir) {
    // A pack is the levels' sections back to back.
    std::vector<uint8_t> pack;
    for (const levels::LevelPlan &plan : levels::PackLevels()) {
        const LevelImageRecord level = BuildLevel(plan);
        std::vector<uint8_t> section;
        // The full LevelImageBytes image is compressed, whatever the plan filled.
        if (!EncodeAndProve(level.Bytes, LevelImageBytes, section)) {
            std::fprintf(stderr, "dravoli-assets: level \"%s\" did not compress: %s\n",
                         plan.Title.c_str(),
                         std::string(CodecErrorText(CodecState.CodecError)).c_str());
            return false;
        }
        pack.insert(pack.end(), section.begin(), section.end());
    }
    if (!WriteAssetFile(dir + "/level000.dat", pack)) return false;
    // Directly saved levels hold the raw image of LevelImageBytes bytes, not a compressed section.
    const LevelImageRecord practice = BuildLevel(levels::Practice());
    if (!WriteAssetFile(dir + "/sample.lvl",
                        std::vector<uint8_t>(practice.Bytes, practice.Bytes + LevelImageBytes)))
        return false;
    const LevelImageRecord gardens = BuildLevel(levels::AmethystGardens());
    return WriteAssetFile(dir + "/extended.lvl",
                          std::vector<uint8_t>(gardens.Bytes, gardens.Bytes + LevelImageBytes));
}

} // namespace

// Saves the codec hooks, silences them for the run and restores them whether or not writing
// succeeded.
bool WriteSampleLevels(const std::string &dir) {
    const CodecHook failure = FailureHook, progress = ProgressHook;
    FailureHook = IgnoreFailure;
    ProgressHook = nullptr;
    const bool ok = WriteLevels(dir);
    FailureHook = failure;
    ProgressHook = progress;
    return ok;
}
