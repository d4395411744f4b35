// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of a vellora-sim subcommand: `--name value` options and switches, with range checks on
// numbers. A word that does not fit throws UsageError.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/usage_error.h"

namespace vellora::sim {

// The options of one subcommand. Every argument must be a known `--name value` option or a known switch
// (`--name` alone); anything else throws UsageError. A repeated option keeps its last value.
class Options {
  public:
    Options(std::span<const std::string_view> args, std::initializer_list<std::string_view> valueOptions,
            std::initializer_list<std::string_view> switches);

    bool Has(std::string_view name) const;
    std::optional<std::string_view> Value(std::string_view name) const;
    bool Switch(std::string_view name) const { return Has(name); }

    // The option as a plain decimal number within [min, max]; `fallback` when it is absent.
    std::uint32_t Number(std::string_view name, std::uint32_t min, std::uint32_t max,
                         std::uint32_t fallback) const;

  private:
    std::vector<std::pair<std::string_view, std::string_view>> given_;  // name without "--", value
};

// Whether the words ask for the command's usage (--help or -h anywhere).
bool WantsHelp(std::span<const std::string_view> args);

// The opening every subcommand shares. With --help or -h among `args` it writes `usage`, a help text marked
// for translation, to `out` in the help's language (see help_text.h); otherwise
// it runs `parse`, which reads the command line and throws UsageError at a bad one (written to `err` as the
// one error line). Returns the exit status when the command ends here (0 after the usage, the usage exit
// status after an error), nothing when it goes on to run.
std::optional<int> ReadCommandLine(std::span<const std::string_view> args, const char* usage,
                                   std::ostream& out, std::ostream& err, const std::function<void()>& parse);

// Parses a plain decimal number (digits only) within [min, max]; nullopt otherwise.
std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t min, std::uint32_t max);

}  // namespace vellora::sim
