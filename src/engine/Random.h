// The seedable random source that all game code draws from, so a seed plus recorded input
// reproduces a match exactly. Its sequence is the same on every platform (xoshiro128** core with
// integer-only range reduction; floats built from 24 random bits).
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Uniform float in [min, max] (both ends reachable).
    float Range(float min, float max);
    /// Uniform float in [0, 1].
    float Value();

private:
    std::uint32_t s_[4] = {};
};

/// Facade over the current runtime's random source.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static RandomSource& Source();
};

} // namespace engine
