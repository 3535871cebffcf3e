// The seedable random numbers of a match, so a seed plus recorded input reproduces a match
// exactly. One seed feeds separate streams: the match stream (everything the rules decide: the
// disc, the AI, the field, the AI's upgrades), the presentation stream (what is only drawn or
// felt: splat looks, outfits, palettes, shakes) and the bot's stream (the simulator's player for
// the human side, which owns its source). Drawing more or fewer presentation numbers therefore
// never moves a match. Every sequence is the same on every platform (xoshiro128** core with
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

enum class RandomStream { Match, Presentation, Bot };

/// Facade over the current runtime's streams. The plain Range and Value draw from the match stream.
class Random {
public:
    /// Seeds the runtime's match and presentation streams from one seed.
    static void InitState(std::uint64_t seed);
    /// The seed of one stream: the stream's own output of a splitmix64 sequence started at seed.
    static std::uint64_t StreamSeed(std::uint64_t seed, RandomStream stream);
    /// Draws that decide the match.
    static RandomSource& Match();
    /// Draws that only change what is shown.
    static RandomSource& Presentation();

    static int Range(int min, int maxExclusive) { return Match().Range(min, maxExclusive); }
    static float Range(float min, float max) { return Match().Range(min, max); }
    static float Value() { return Match().Value(); }
};

} // namespace engine
