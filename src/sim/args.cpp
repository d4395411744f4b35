#include "sim/args.h"

#include <charconv>
#include <cmath>

namespace vellora::sim {

int ReportUsageError(std::ostream& err, std::string_view message) {
    err << "vellora-sim: " << message << '\n';
    return kUsageExitStatus;
}

Args::Args(std::span<const std::string_view> args, std::initializer_list<std::string_view> valueOptions,
           std::initializer_list<std::string_view> switches) {
    const auto known = [](std::initializer_list<std::string_view> names, std::string_view name) {
        for (std::string_view n : names)
            if (n == name) return true;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--") || arg.size() == 2)
            throw UsageError("unexpected argument '" + std::string(arg) + "'");
        const std::string_view name = arg.substr(2);
        if (known(switches, name)) {
            given_.emplace_back(name, std::string_view{});
        } else if (known(valueOptions, name)) {
            if (i + 1 >= args.size()) throw UsageError("option --" + std::string(name) + " needs a value");
            given_.emplace_back(name, args[++i]);
        } else {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
}

bool Args::Has(std::string_view name) const {
    for (const auto& g : given_)
        if (g.first == name) return true;
    return false;
}

std::optional<std::string_view> Args::Value(std::string_view name) const {
    std::optional<std::string_view> value;
    for (const auto& g : given_)
        if (g.first == name) value = g.second;
    return value;
}

std::uint32_t Args::Number(std::string_view name, std::uint32_t min, std::uint32_t max,
                           std::uint32_t fallback) const {
    const auto text = Value(name);
    if (!text) return fallback;
    const auto n = ParseNumber(*text, min, max);
    if (!n)
        throw UsageError("option --" + std::string(name) + ": '" + std::string(*text) + "' is not a number " +
                         std::to_string(min) + ".." + std::to_string(max));
    return *n;
}

bool WantsHelp(std::span<const std::string_view> args) {
    for (std::string_view a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t min, std::uint32_t max) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItem_.empty()) {
        if (hasItem_.back()) out_ += ',';
        hasItem_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    hasItem_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    hasItem_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    hasItem_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    hasItem_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Value(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::FormattedNumber(std::string_view text) {
    Separate();
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::Value(double v) {
    Separate();
    if (!std::isfinite(v)) {  // JSON has no infinities or NaN
        out_ += "null";
        return *this;
    }
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, ec == std::errc{} ? end : buf);
    return *this;
}

JsonWriter& JsonWriter::Value(bool v) {
    Separate();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view v) {
    Separate();
    out_ += '"';
    for (const char c : v) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out_ += "\\u00";
                    out_ += kHex[(c >> 4) & 0xF];
                    out_ += kHex[c & 0xF];
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
    return *this;
}

}  // namespace vellora::sim
