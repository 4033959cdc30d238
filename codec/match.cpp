// Choosing copies for the encoder. The straightforward search tries every
// length from the longest down and every offset from the smallest up. The
// indexed search makes exactly the same choice by walking chains of later
// positions that share a prefix with p: first 8 bytes, then 4, then the 2
// bytes every copy needs. A copy of L + 1 bytes shares the first L + 1
// bytes, so when the walk over a K-byte prefix finds a copy of at least K
// bytes, no position off that chain can do better or tie it. Chains are
// chosen by a hash of the prefix, so a chain may also hold positions with
// another prefix; every candidate's bytes are compared.
#include "codec/codec.h"

#include <cstring>
#include <vector>

namespace {

constexpr int MaxL = 15;
constexpr int32_t NoPosition = -1;
// Chain heads per prefix length: a power of two near the data's size (a few
// thousand for a level), at most this many.
constexpr int MaxHeadBits = 16;
constexpr int MinHeadBits = 8;

// Offsets must stay below this limit for a copy of L + 1 bytes.
constexpr int OffsetLimit(int l) {
    return l == 1 ? 256 : l == 2 ? 512 : l == 3 ? 1024 : 4096;
}
// The smallest L that an offset can carry.
inline int SmallestL(int off) {
    return off < 256 ? 1 : off < 512 ? 2 : off < 1024 ? 3 : 4;
}

// Prefix lengths of the chains, longest first; the last is exact (no hash).
constexpr int Prefixes[] = {8, 4, 2};
constexpr int Levels = 3;

uint64_t Load64(const uint8_t *d) {
    uint64_t v;
    std::memcpy(&v, d, 8);
    return v;
}

// A 32-bit hash of the k-byte prefix at q (q + k <= size); its top bits
// choose the chain. Positions with the same prefix share a chain; other
// positions on it are told apart by comparing bytes.
inline uint32_t HashAt(const uint8_t *d, uint32_t q, int k) {
    switch (k) {
    case 2:
        return (uint32_t{d[q]} << 8 | d[q + 1]) * 2654435761u;
    case 4: {
        const uint32_t v =
            uint32_t{d[q]} << 24 | uint32_t{d[q + 1]} << 16 | uint32_t{d[q + 2]} << 8 | d[q + 3];
        return v * 2654435761u;
    }
    case 8:
        return static_cast<uint32_t>((Load64(d + q) * 0x9E3779B97F4A7C15ull) >> 32);
    default: {
        const uint64_t v = Load64(d + q) * 0x9E3779B97F4A7C15ull ^ Load64(d + q + 8);
        return static_cast<uint32_t>((v * 0xC2B2AE3D27D4EB4Full) >> 32);
    }
    }
}

struct MatchIndex {
    const uint8_t *Data = nullptr;
    uint32_t Size = 0;
    bool Valid = false;
    int HeadBits = MinHeadBits;
    // For each prefix length: the next later position on the same chain.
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
    int bits = MinHeadBits;
    while (bits < MaxHeadBits && (uint32_t{1} << bits) < size)
        ++bits;
    Index.HeadBits = bits;
    for (int level = 0; level < Levels; ++level) {
        // Every position that FindMatch looks up gets its link below.
        Index.Next[level].resize(size);
        Index.Head[level].assign(size_t{1} << bits, NoPosition);
    }
    if (!Index.Valid) return;
    const int shift = 32 - bits;
    for (int level = 0; level < Levels; ++level) {
        const uint32_t k = static_cast<uint32_t>(Prefixes[level]);
        if (size < k) continue;
        int32_t *next = Index.Next[level].data();
        int32_t *head = Index.Head[level].data();
        for (int32_t q = static_cast<int32_t>(size - k); q >= 0; --q) {
            const uint32_t key =
                HashAt(s.Data, static_cast<uint32_t>(q), static_cast<int>(k)) >> shift;
            next[q] = head[key];
            head[key] = q;
        }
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
    // The longest copy still possible: once a walk over K-byte prefixes finds
    // none of K bytes, every copy is shorter, and the first one found of the
    // longest length left is the answer.
    int longest = MaxL;
    for (int level = 0; level < Levels; ++level) {
        const int k = Prefixes[level];
        if (p + k > size) {
            longest = k - 2;
            continue;
        }
        // Copies shorter than 4 bytes need off < 1024 (3 bytes) or < 512.
        const int last = p + (k >= 4 ? 4096 : 512);
        int best = 0;
        int bestOff = 0;
        const int32_t *next = Index.Next[level].data();
        for (int32_t q = next[p]; q != NoPosition && q <= last && best < longest; q = next[q])
            Consider(d, size, p, q, best, bestOff);
        longest = k - 2;
        if (best >= k - 1 || level == Levels - 1) {
            l = static_cast<uint16_t>(best);
            off = static_cast<uint16_t>(bestOff);
            return;
        }
    }
}
