// SPDX-License-Identifier: GPL-3.0-or-later

// A minimal JSON writer for the tool's machine-readable output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellora::sim {

// Builds one JSON text without whitespace. Keys and values are written in call order; commas are placed
// automatically. Strings are escaped.
class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::int64_t v);
    JsonWriter& Value(int v) { return Value(static_cast<std::int64_t>(v)); }
    JsonWriter& Value(std::uint32_t v) { return Value(static_cast<std::int64_t>(v)); }
    JsonWriter& Value(double v);  // shortest text that reads back as the same double
    JsonWriter& Value(bool v);
    JsonWriter& Value(std::string_view v);
    JsonWriter& Value(const char* v) { return Value(std::string_view(v)); }
    // A number already formatted (a fixed count of decimals, say), written as it stands.
    JsonWriter& FormattedNumber(std::string_view text);

    template <class T>
    JsonWriter& Field(std::string_view key, const T& v) {
        Key(key);
        return Value(v);
    }

    const std::string& str() const { return out_; }

  private:
    void Separate();

    std::string out_;
    std::vector<bool> hasItem_;  // per open container: an item was written
    bool afterKey_ = false;
};

}  // namespace vellora::sim
