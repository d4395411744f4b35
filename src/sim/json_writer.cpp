// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/json_writer.h"

#include <charconv>
#include <cmath>

namespace vellora::sim {

// Builds JSON text by appending to out_, with Separate called before each value or opening bracket
// to decide on the comma. hasItem_ has one entry per open container, so every Begin needs its
// matching End; popping an empty stack is undefined. After a key, afterKey_ suppresses the comma
// once, so the value follows the colon directly. Nothing checks that calls form valid JSON.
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

// Writing the key through Value gives it the comma and the escaping; the flag must be set
// afterwards, or Value itself would consume it.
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
