// SPDX-License-Identifier: GPL-3.0-or-later

// The seven internal flags the lottery draws and the set of them a game holds. The order is the one of the
// lottery table's columns and of the names the tool prints: BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellora {

enum class InternalFlag : std::uint8_t { Big, Reg, Single, Replay, Mid, Low, High };

inline constexpr std::size_t kInternalFlagCount = 7;

inline constexpr std::array<InternalFlag, kInternalFlagCount> kInternalFlags = {
    InternalFlag::Big, InternalFlag::Reg, InternalFlag::Single, InternalFlag::Replay,
    InternalFlag::Mid, InternalFlag::Low, InternalFlag::High,
};

constexpr std::size_t IndexOf(InternalFlag flag) {
    return static_cast<std::size_t>(flag);
}

// The names the tool prints and reads.
constexpr std::string_view NameOf(InternalFlag flag) {
    constexpr std::array<std::string_view, kInternalFlagCount> kNames = {"BIG", "REG", "SINGLE", "REPLAY",
                                                                         "MID", "LOW", "HIGH"};
    return kNames[IndexOf(flag)];
}

// A value of T for each flag, indexed by the flag (the lottery's odds and hit values).
template <class T>
struct PerFlag {
    std::array<T, kInternalFlagCount> values;

    constexpr const T& operator[](InternalFlag flag) const { return values[IndexOf(flag)]; }
    constexpr T& operator[](InternalFlag flag) { return values[IndexOf(flag)]; }
};

// A set of internal flags, bit IndexOf(flag) for each member; ordered by its bits.
class FlagSet {
  public:
    constexpr FlagSet() = default;
    constexpr FlagSet(InternalFlag flag) : bits_(BitOf(flag)) {}  // NOLINT: a flag is a set of one

    static constexpr FlagSet FromBits(std::uint8_t bits) {
        FlagSet set;
        set.bits_ = static_cast<std::uint8_t>(bits & ((1u << kInternalFlagCount) - 1));
        return set;
    }

    constexpr bool Has(InternalFlag flag) const { return (bits_ & BitOf(flag)) != 0; }
    constexpr bool HasAll(FlagSet other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr bool HasAny(FlagSet other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint8_t bits() const { return bits_; }

    constexpr void Set(InternalFlag flag) { bits_ = static_cast<std::uint8_t>(bits_ | BitOf(flag)); }
    constexpr void Clear(InternalFlag flag) { bits_ = static_cast<std::uint8_t>(bits_ & ~BitOf(flag)); }
    constexpr void Assign(InternalFlag flag, bool on) { on ? Set(flag) : Clear(flag); }

    friend constexpr FlagSet operator|(FlagSet a, FlagSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr FlagSet operator&(FlagSet a, FlagSet b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr bool operator==(const FlagSet&, const FlagSet&) = default;
    friend constexpr auto operator<=>(const FlagSet&, const FlagSet&) = default;

  private:
    static constexpr std::uint8_t BitOf(InternalFlag flag) {
        return static_cast<std::uint8_t>(1u << IndexOf(flag));
    }

    std::uint8_t bits_ = 0;
};

constexpr FlagSet operator|(InternalFlag a, InternalFlag b) {
    return FlagSet(a) | FlagSet(b);
}

// The two bonus flags; at most one of them is held at a time.
inline constexpr FlagSet kBonusFlags = InternalFlag::Big | InternalFlag::Reg;

}  // namespace vellora
