#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

// The shared random source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Uniform fraction in [0, 1], both ends included.
    virtual float Value() = 0;
};

class DefaultRandom : public RandomSource {
public:
    DefaultRandom();
    explicit DefaultRandom(std::uint32_t seed) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};

// Answers from a script, for tests, and records every draw. Integer draws take the next scripted
// integer (clamped into the asked range) or, once the script is used up, follow the fallback rule.
class ScriptedRandom : public RandomSource {
public:
    enum class Fallback { Lower, UpperMinusOne };

    struct Draw {
        int minInclusive;
        int maxExclusive;
        int result;
    };

    void PushInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void PushFractions(std::initializer_list<float> values) { fractions_.insert(fractions_.end(), values); }
    void SetFallback(Fallback f) { fallback_ = f; }

    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;

    std::vector<Draw> draws;
    int fractionDraws = 0;

private:
    std::deque<int> ints_;
    std::deque<float> fractions_;
    Fallback fallback_ = Fallback::Lower;
};

}  // namespace engine
