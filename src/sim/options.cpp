// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/options.h"

#include <charconv>

#include "sim/help_text.h"

namespace vellora::sim {

// Turns a subcommand's words into name and value pairs and reads them back as text or
// range-checked numbers. The constructor walks the words once and throws at the first that does
// not fit; the getters then search the stored pairs. ReadCommandLine looks for a help word before
// it parses, so help wins even on an otherwise bad line. The pairs are views, so the characters
// behind the words must outlive the object.
Options::Options(std::span<const std::string_view> args, std::initializer_list<std::string_view> valueOptions,
                 std::initializer_list<std::string_view> switches) {
    const auto known = [](std::initializer_list<std::string_view> names, std::string_view name) {
        for (std::string_view n : names)
            if (n == name) return true;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--") || arg.size() == 2) throw UsageError("unexpected argument " + Quoted(arg));
        const std::string_view name = arg.substr(2);
        if (known(switches, name)) {
            given_.emplace_back(name, std::string_view{});
        } else if (known(valueOptions, name)) {
            // The next word becomes the value whatever it looks like: "--seed --json" gives seed
            // the text "--json", and the extra step of i keeps that word from being read as a
            // switch.
            if (i + 1 >= args.size()) throw UsageError("option --" + std::string(name) + " needs a value");
            given_.emplace_back(name, args[++i]);
        } else {
            throw UsageError("unknown option " + Quoted(arg));
        }
    }
}

bool Options::Has(std::string_view name) const {
    for (const auto& g : given_)
        if (g.first == name) return true;
    return false;
}

std::optional<std::string_view> Options::Value(std::string_view name) const {
    std::optional<std::string_view> value;
    for (const auto& g : given_)
        if (g.first == name) value = g.second;
    return value;
}

std::uint32_t Options::Number(std::string_view name, std::uint32_t min, std::uint32_t max,
                              std::uint32_t fallback) const {
    const auto text = Value(name);
    // The fallback is returned as given, without the range check.
    if (!text) return fallback;
    const auto n = ParseNumber(*text, min, max);
    if (!n)
        throw UsageError("option --" + std::string(name) + ": " + Quoted(*text) + " is not a number " +
                         std::to_string(min) + ".." + std::to_string(max));
    return *n;
}

bool WantsHelp(std::span<const std::string_view> args) {
    for (std::string_view a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

std::optional<int> ReadCommandLine(std::span<const std::string_view> args, const char* usage,
                                   std::ostream& out, std::ostream& err, const std::function<void()>& parse) {
    if (WantsHelp(args)) {
        out << HelpText(usage);
        return 0;
    }
    try {
        parse();
    } catch (const UsageError& e) {
        return ReportUsageError(err, e.what());
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t min, std::uint32_t max) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Reading into 64 bits lets 4294967296 be compared with max instead of failing to fit; a
    // number too long even for 64 bits is reported through ec. Once the range check has passed,
    // the cast loses nothing.
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}  // namespace vellora::sim
