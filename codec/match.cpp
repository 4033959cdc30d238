// Choosing copies for the encoder. The straightforward search tries every
// length from the longest down and every offset from the smallest up. The
// indexed search makes exactly the same choice by walking chains of later
// positions that share a prefix with p: first 16 bytes, then 8, then 4, then
// the 2 bytes every copy needs. A copy of L + 1 bytes shares the first L + 1
// bytes, so when the walk over a K-byte prefix finds a copy of at least K
// bytes, no position off that chain can do better or tie it.
#include "codec/codec.h"

#include <cstring>
#include <vector>

namespace {

constexpr int MaxL = 15;
constexpr int32_t NoPosition = -1;
constexpr int HeadCount = 65536;

// Offsets must stay below this limit for a copy of L + 1 bytes.
constexpr int OffsetLimit(int l) {
    return l == 1 ? 256 : l == 2 ? 512 : l == 3 ? 1024 : 4096;
}
// The smallest L that an offset can carry.
inline int SmallestL(int off) {
    return off < 256 ? 1 : off < 512 ? 2 : off < 1024 ? 3 : 4;
}

// Prefix lengths of the chains, longest first; the last is exact (no hash).
constexpr int Prefixes[] = {16, 8, 4, 2};
constexpr int Levels = 4;

uint64_t Load64(const uint8_t *d) {
    uint64_t v;
    std::memcpy(&v, d, 8);
    return v;
}

// The chain key of the k-byte prefix at q (q + k <= size).
inline int KeyAt(const uint8_t *d, uint32_t q, int k) {
    switch (k) {
    case 2:
        return d[q] << 8 | d[q + 1];
    case 4: {
        const uint32_t v =
            uint32_t{d[q]} << 24 | uint32_t{d[q + 1]} << 16 | uint32_t{d[q + 2]} << 8 | d[q + 3];
        return static_cast<int>((v * 2654435761u) >> 16);
    }
    case 8:
        return static_cast<int>((Load64(d + q) * 0x9E3779B97F4A7C15ull) >> 48);
    default: {
        const uint64_t v = Load64(d + q) * 0x9E3779B97F4A7C15ull ^ Load64(d + q + 8);
        return static_cast<int>((v * 0xC2B2AE3D27D4EB4Full) >> 48);
    }
    }
}

struct MatchIndex {
    const uint8_t *Data = nullptr;
    uint32_t Size = 0;
    bool Valid = false;
    // For each prefix length: the next later position with the same key.
    std::vector<int32_t> Next[Levels];
    std::vector<int32_t> Head[Levels];
};
MatchIndex Index;

// Considers the copy from q for position p and keeps it when it is longer
// than the best so far; candidates come in increasing q.
inline void Consider(const uint8_t *d, int size, int p, int q, int &best, int &bestOff) {
    const int o = q - p - 1;
    if (o < 2) return;
    int cap = MaxL;
    if (o - 1 < cap) cap = o - 1;
    if (size - 1 - q < cap) cap = size - 1 - q;
    if (cap <= best || cap < SmallestL(o)) return;
    // Only a longer copy counts: check the byte that decides that first.
    if (d[p + best + 1] != d[q + best + 1]) return;
    int m = 0;
    while (m <= cap && d[p + m] == d[q + m])
        ++m;
    const int u = m - 1;
    if (u > best && u >= SmallestL(o)) {
        best = u;
        bestOff = o;
    }
}

} // namespace

void BuildMatchIndex() {
    const CodecStateRecord &s = CodecState;
    const uint32_t size = s.DataSizeLimit <= s.DataCapacity ? s.DataSizeLimit : 0;
    Index.Data = s.Data;
    Index.Size = size;
    Index.Valid = s.Data != nullptr && size > 0;
    for (int level = 0; level < Levels; ++level) {
        Index.Next[level].assign(size, NoPosition);
        if (Index.Head[level].empty()) Index.Head[level].assign(HeadCount, NoPosition);
    }
    if (!Index.Valid) return;
    for (int level = 0; level < Levels; ++level) {
        const uint32_t k = static_cast<uint32_t>(Prefixes[level]);
        if (size < k) continue;
        std::vector<int32_t> &next = Index.Next[level];
        std::vector<int32_t> &head = Index.Head[level];
        for (int32_t q = static_cast<int32_t>(size - k); q >= 0; --q) {
            const int key = KeyAt(s.Data, static_cast<uint32_t>(q), static_cast<int>(k));
            next[static_cast<size_t>(q)] = head[static_cast<size_t>(key)];
            head[static_cast<size_t>(key)] = q;
        }
        // Leave the heads empty for the next data.
        for (uint32_t q = 0; q + k <= size; ++q)
            head[static_cast<size_t>(KeyAt(s.Data, q, static_cast<int>(k)))] = NoPosition;
    }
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
    for (int level = 0; level < Levels; ++level) {
        const int k = Prefixes[level];
        if (p + k > size) continue;
        // Copies shorter than 4 bytes need off < 1024 (3 bytes) or < 512.
        const int last = p + (k >= 4 ? 4096 : 512);
        int best = 0;
        int bestOff = 0;
        const std::vector<int32_t> &next = Index.Next[level];
        for (int32_t q = next[p]; q != NoPosition && q <= last && best < MaxL;
             q = next[static_cast<size_t>(q)])
            Consider(d, size, p, q, best, bestOff);
        if (best >= k - 1 || level == Levels - 1) {
            l = static_cast<uint16_t>(best);
            off = static_cast<uint16_t>(bestOff);
            return;
        }
    }
}
