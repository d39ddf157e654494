/*
 * Turns one 64-bit seed into a stream of numbers. Seed fills the four state words, NextUInt steps
 * them, and the other draws are built on NextUInt and so advance the same sequence.
 */
#include "engine/SeededRandom.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void SeededRandom::Seed(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would stay zero for good, since shifts, rotations and XOR turn zeros into
    // zeros.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t SeededRandom::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

double SeededRandom::NextDouble() {
    // 53 random bits, the full precision of a double.
    uint64_t hi = NextUInt() >> 5, lo = NextUInt() >> 6;
    // 27 high bits and 26 low bits make a whole number below 2^53, so the quotient stays under 1.
    return static_cast<double>(hi * 67108864ull + lo) / 9007199254740992.0;
}

int SeededRandom::Next(int maxExclusive) {
    if (maxExclusive <= 0) return 0;
    // Rejection keeps every value equally likely.
    uint32_t range = static_cast<uint32_t>(maxExclusive);
    // For range 10 the limit is 4294967290, so the top 6 values are drawn again and each remainder
    // is left with equally many.
    uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    uint32_t v;
    do {
        v = NextUInt();
    } while (v >= limit);
    return static_cast<int>(v % range);
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first: from -2000000000 to 2000000000 the span is 4000000000, too big for an int.
    long long span = static_cast<long long>(maxExclusive) - min;
    if (span > INT32_MAX) {
        // Wide ranges: combine two draws.
        uint64_t v = (static_cast<uint64_t>(NextUInt()) << 32) | NextUInt();
        return static_cast<int>(min + static_cast<long long>(v % static_cast<uint64_t>(span)));
    }
    return min + Next(static_cast<int>(span));
}

}  // namespace engine
