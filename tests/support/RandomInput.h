#pragma once

#include <cstddef>
#include <random>
#include <string>

// Seeded random input for the tests of readers that take outside data.
// Every generator starts from a fixed seed, so a failing case replays; the
// environment can change both for a longer hunt:
//   PENWELL_RANDOM_SEED=n    replaces every generator's seed
//   PENWELL_RANDOM_SCALE=k   multiplies every test's number of cases
class CRandomInput {
public:
    explicit CRandomInput(unsigned seed);

    unsigned Seed() const { return m_seed; }
    // The number of cases to run: count times the scale.
    static int Cases(int count);
    // What a failure message needs to replay the case.
    std::string Trace(int round) const;

    // A number in [0, n); 0 when n is 0.
    size_t Below(size_t n);
    bool OneIn(unsigned n);
    // Any bytes but NUL, up to maxLength of them.
    std::string Bytes(size_t maxLength);
    // Up to maxLength characters, half of them from the alphabet, the others
    // any byte but NUL.
    std::string Text(size_t maxLength, const std::string& alphabet);
    // One of the alphabet's characters.
    char OneOf(const std::string& alphabet);
    // A number a reader may choke on: 0, -1, huge, past 32 bits, not a
    // number at all, or an ordinary small one.
    std::string Number();
    // The data with one to three changes: cut short, bytes overwritten,
    // inserted, deleted or repeated, or a piece copied elsewhere.
    std::string Mutate(std::string data);

    std::mt19937& Engine() { return m_engine; }

private:
    unsigned m_seed;
    std::mt19937 m_engine;
};
