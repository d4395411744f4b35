// SPDX-License-Identifier: GPL-3.0-or-later

// Positions an Rng where its coming words make a scripted sequence of RandomBelow results, so that a test
// can drive the lottery down a chosen path and check afterwards that exactly the scripted draws were made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/rng.h"

namespace vellora::test {

// One RandomBelow(n) draw and the condition its result must meet.
struct Draw {
    std::int32_t n;
    enum Op : std::uint8_t { Eq, Ne, Lt, Ge } op;
    std::int32_t v;

    bool Holds(std::uint32_t word) const {
        const std::int32_t r = Rng::BelowFromWord(word, n);
        switch (op) {
            case Eq:
                return r == v;
            case Ne:
                return r != v;
            case Lt:
                return r < v;
            case Ge:
                return r >= v;
        }
        return false;
    }
};
inline Draw Is(std::int32_t n, std::int32_t v) {
    return {n, Draw::Eq, v};
}
inline Draw Not(std::int32_t n, std::int32_t v) {
    return {n, Draw::Ne, v};
}
inline Draw Below(std::int32_t n, std::int32_t v) {
    return {n, Draw::Lt, v};
}
inline Draw AtLeast(std::int32_t n, std::int32_t v) {
    return {n, Draw::Ge, v};
}

inline constexpr std::uint32_t kScriptSeed = 20261214;

// The first position in the word stream of kScriptSeed from which the script holds. Fails the test when
// none is found.
inline Rng RngFor(const std::vector<Draw>& script) {
    static const std::vector<std::uint32_t> words = [] {
        Rng g;
        g.Seed(kScriptSeed);
        std::vector<std::uint32_t> w(4'000'000);
        for (auto& x : w) x = g.NextWord();
        return w;
    }();
    for (std::size_t at = 0; at + script.size() <= words.size(); ++at) {
        bool ok = true;
        for (std::size_t k = 0; ok && k < script.size(); ++k) ok = script[k].Holds(words[at + k]);
        if (!ok) continue;
        Rng g;
        g.Seed(kScriptSeed);
        for (std::size_t k = 0; k < at; ++k) g.NextWord();
        return g;
    }
    ADD_FAILURE() << "no position in the word stream fits the script";
    return Rng{};
}

// Whether `after` is exactly `count` words past `before`.
inline bool Consumed(Rng before, const Rng& after, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) before.NextWord();
    return before.index() == after.index() && before.state() == after.state();
}

}  // namespace vellora::test
