// Choosing copies for the encoder. The straightforward search tries every
// length from the longest down and every offset from the smallest up; the
// indexed search walks only the later positions that start with the same two
// bytes and makes exactly the same choice.
#include "pack/codec.h"

#include <cstring>
#include <vector>

namespace {

constexpr int MaxL = 15;
constexpr int32_t NoPosition = -1;

// Offsets must stay below this limit for a copy of L + 1 bytes.
constexpr int OffsetLimit(int l) {
    return l == 1 ? 256 : l == 2 ? 512 : l == 3 ? 1024 : 4096;
}
// The smallest L that an offset can carry.
inline int SmallestL(int off) {
    return off < 256 ? 1 : off < 512 ? 2 : off < 1024 ? 3 : 4;
}

struct MatchIndex {
    const uint8_t *Data = nullptr;
    uint32_t Size = 0;
    bool Valid = false;
    // Next later position starting with the same two bytes.
    std::vector<int32_t> Next;
    std::vector<int32_t> Head = std::vector<int32_t>(65536, NoPosition);
};
MatchIndex Index;

inline int PairAt(const uint8_t *d, uint32_t q) {
    return d[q] << 8 | d[q + 1];
}

} // namespace

void BuildMatchIndex() {
    const CodecStateRecord &s = CodecState;
    const uint32_t size = s.DataSizeLimit <= s.DataCapacity ? s.DataSizeLimit : 0;
    Index.Data = s.Data;
    Index.Size = size;
    Index.Valid = s.Data != nullptr && size > 0;
    Index.Next.assign(size, NoPosition);
    if (!Index.Valid || size < 2) return;
    for (int32_t q = static_cast<int32_t>(size) - 2; q >= 0; --q) {
        const int key = PairAt(s.Data, static_cast<uint32_t>(q));
        Index.Next[q] = Index.Head[key];
        Index.Head[key] = q;
    }
    // Leave the heads empty for the next data.
    for (uint32_t q = 0; q + 1 < size; ++q)
        Index.Head[PairAt(s.Data, q)] = NoPosition;
}

void FindMatchScan(uint16_t p, uint16_t &l, uint16_t &off) {
    const CodecStateRecord &s = CodecState;
    const uint8_t *d = s.Data;
    const int size = s.DataSizeLimit <= s.DataCapacity ? s.DataSizeLimit : 0;
    l = 0;
    off = 0;
    for (int len = MaxL; len >= 1; --len) {
        const int limit = OffsetLimit(len);
        for (int o = len + 1; o < limit && p + o + len + 1 < size; ++o) {
            const uint8_t *a = d + p;
            const uint8_t *b = d + p + o + 1;
            int i = 0;
            while (i <= len && a[i] == b[i])
                ++i;
            if (i > len) {
                l = static_cast<uint16_t>(len);
                off = static_cast<uint16_t>(o);
                return;
            }
        }
    }
}

void FindMatch(uint16_t p, uint16_t &l, uint16_t &off) {
    const CodecStateRecord &s = CodecState;
    if (s.ScanMatcher || !Index.Valid || Index.Data != s.Data || Index.Size != s.DataSizeLimit) {
        FindMatchScan(p, l, off);
        return;
    }
    const uint8_t *d = Index.Data;
    const int size = static_cast<int>(Index.Size);
    l = 0;
    off = 0;
    // The smallest copy needs its source at p + 3 and inside the data.
    if (p + 4 > size) return;
    int best = 0;
    int bestOff = 0;
    const int last = p + 4096; // off <= 4095
    for (int32_t q = Index.Next[p]; q != NoPosition && q <= last; q = Index.Next[q]) {
        const int o = q - p - 1;
        if (o < 2) continue;
        int cap = MaxL;
        if (o - 1 < cap) cap = o - 1;
        if (size - 1 - q < cap) cap = size - 1 - q;
        if (cap <= best || cap < SmallestL(o)) continue;
        // Only a longer copy counts: check the byte that decides that first.
        if (best >= 1 && d[p + best + 1] != d[q + best + 1]) continue;
        int m = 2; // the pair is known to match
        while (m <= cap && d[p + m] == d[q + m])
            ++m;
        const int u = m - 1;
        if (u > best && u >= SmallestL(o)) {
            best = u;
            bestOff = o;
            if (best == MaxL) break;
        }
    }
    l = static_cast<uint16_t>(best);
    off = static_cast<uint16_t>(bestOff);
}
