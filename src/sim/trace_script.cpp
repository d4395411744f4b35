// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/trace_script.h"

#include <cstdint>
#include <map>
#include <memory>
#include <variant>

#include "sim/usage_error.h"

namespace vellora::sim {

namespace {

// The small part of JSON a script line uses: objects, strings and integers.
struct Value;
using Object = std::map<std::string, Value>;
// A parsed value is text, a whole number or an object. The object sits behind a pointer because
// Value is still incomplete inside its own definition and a variant cannot hold an incomplete type
// directly.
struct Value {
    std::variant<std::string, std::int64_t, std::shared_ptr<Object>> v;
};

// A recursive descent parser over one line. Each parse step starts at pos_ and moves it past what
// it took; on bad text it returns false, and the callers pass that up at once, so pos_ and the
// output mean nothing after a failure. The text is only viewed, so the line must outlive the
// Reader.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool ParseDocument(Value& out) {
        if (!ParseValue(out, 0)) return false;
        SkipSpace();
        // Without this check a second object on the same line would be dropped silently.
        if (pos_ != text_.size()) return Fail("unexpected text after the object");
        return true;
    }
    const std::string& error() const { return error_; }

  private:
    bool Fail(std::string message) {
        // The first message stays, as it is the one closest to the fault.
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    bool ParseValue(Value& out, int depth) {
        SkipSpace();
        if (pos_ >= text_.size()) return Fail("unexpected end of line");
        const char c = text_[pos_];
        if (c == '{') {
            // The document is depth 0 and the object of "press" depth 1. Depth 2 still parses, so
            // that ParseScriptLine can name the wrong value; depth 3 fails here, which bounds the
            // recursion on a line full of opening braces.
            if (depth > 2) return Fail("objects nested too deeply");
            auto object = std::make_shared<Object>();
            if (!ParseObject(*object, depth)) return false;
            out.v = std::move(object);
            return true;
        }
        if (c == '"') {
            std::string s;
            if (!ParseString(s)) return false;
            out.v = std::move(s);
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::int64_t n = 0;
            if (!ParseInteger(n)) return false;
            out.v = n;
            return true;
        }
        return Fail("not a JSON object of a game");
    }
    // The caller has already seen the opening brace at pos_.
    bool ParseObject(Object& out, int depth) {
        ++pos_;  // '{'
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            // Also refuses a trailing comma: in {"L":5,} the loop comes back here and finds the
            // brace instead of a key.
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a quoted key");
            if (!ParseString(key)) return false;
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':' after a key");
            ++pos_;
            Value value;
            if (!ParseValue(value, depth + 1)) return false;
            // emplace keeps the first value and reports false for a repeated key. The key is
            // copied, not moved, because the message needs it.
            if (!out.emplace(key, std::move(value)).second)
                return Fail("key " + Quoted(key, '"') + " given twice");
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or '}' in an object");
        }
    }
    bool ParseString(std::string& out) {
        ++pos_;  // '"'
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // char may be signed, and the bytes of non-ASCII text would then be negative and count
            // as control characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c == '\\') {
                // A backslash as the last character leaves the loop and is reported as an
                // unterminated string.
                if (pos_ >= text_.size()) break;
                const char e = text_[pos_++];
                if (e == '"' || e == '\\' || e == '/')
                    out += e;
                else
                    return Fail("unsupported escape in a string");
            } else {
                out += c;
            }
        }
        return Fail("unterminated string");
    }
    // Adds digits onto out, which must be 0 on entry. The sign is applied at the end, so -5 is
    // read here and refused later by the range check.
    bool ParseInteger(std::int64_t& out) {
        const bool negative = text_[pos_] == '-';
        if (negative) ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Nine digits reach at most 999999999, so the sum cannot overflow; a tenth digit fails
            // before it is added.
            if (pos_ - start >= 9) return Fail("number too long");
            out = out * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        if (pos_ == start) return Fail("expected digits");
        // A lone 0 passes, 05 does not, as in JSON.
        if (text_[start] == '0' && pos_ - start > 1) return Fail("number with a leading zero");
        // Catches 1.5 or 1e3 here, where the message can say what is wrong; otherwise the object
        // parser would only complain about a missing comma.
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
            return Fail("press positions are whole numbers 0..20");
        if (negative) out = -out;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

int ReelOfLetter(char c) {
    return c == 'L' ? 0 : c == 'M' ? 1 : c == 'R' ? 2 : -1;
}

}  // namespace

std::optional<ScriptGame> ParseScriptLine(std::string_view line, std::string& error) {
    Reader reader(line);
    Value document;
    if (!reader.ParseDocument(document)) {
        error = reader.error();
        return std::nullopt;
    }
    // A bare string or number parses as a document but is no game, so it is refused here.
    const auto* object = std::get_if<std::shared_ptr<Object>>(&document.v);
    if (object == nullptr) {
        error = "not a JSON object of a game";
        return std::nullopt;
    }
    const Object& game = **object;
    // The map is sorted by key, so of several unknown keys the first in byte order is named, not
    // the first on the line.
    for (const auto& [key, value] : game) {
        if (key != "order" && key != "press") {
            error = "unknown key " + Quoted(key, '"');
            return std::nullopt;
        }
    }
    ScriptGame result;

    const auto order = game.find("order");
    // A missing key and a value of another type both give null and share one message.
    const std::string* orderText = order == game.end() ? nullptr : std::get_if<std::string>(&order->second.v);
    if (orderText == nullptr) {
        error = "\"order\" must be a string such as \"LMR\"";
        return std::nullopt;
    }
    bool seen[3] = {false, false, false};
    bool valid = orderText->size() == 3;
    for (std::size_t i = 0; valid && i < 3; ++i) {
        const int reel = ReelOfLetter((*orderText)[i]);
        // With "LML" the third letter finds reel 0 already seen and fails. Three letters, each
        // known and none repeated, can only be a permutation.
        valid = reel >= 0 && !seen[reel];
        if (valid) {
            seen[reel] = true;
            result.order[i] = reel;
        }
    }
    if (!valid) {
        error = "\"order\" must be a permutation of \"LMR\", not " + Quoted(*orderText, '"');
        return std::nullopt;
    }

    const auto press = game.find("press");
    const auto* pressObject =
        press == game.end() ? nullptr : std::get_if<std::shared_ptr<Object>>(&press->second.v);
    if (pressObject == nullptr) {
        error = "\"press\" must be an object such as {\"L\":5,\"M\":12,\"R\":0}";
        return std::nullopt;
    }
    const Object& positions = **pressObject;
    for (const auto& [key, value] : positions) {
        // Unknown reels are refused here and missing ones in the next loop; together they leave
        // exactly L, M and R.
        if (key.size() != 1 || ReelOfLetter(key[0]) < 0) {
            error = "unknown reel " + Quoted(key, '"') + " in \"press\"";
            return std::nullopt;
        }
    }
    for (const char letter : {'L', 'M', 'R'}) {
        const auto it = positions.find(std::string(1, letter));
        if (it == positions.end()) {
            error = std::string("\"press\" lacks reel \"") + letter + "\"";
            return std::nullopt;
        }
        const auto* n = std::get_if<std::int64_t>(&it->second.v);
        if (n == nullptr || *n < 0 || *n > 20) {
            error = std::string("press position of reel \"") + letter + "\" must be a whole number 0..20";
            return std::nullopt;
        }
        // Stored by reel, whereas order is stored by turn: "RLM" with L 5, M 12, R 0 gives order
        // {2, 0, 1} and press {5, 12, 0}.
        result.press[ReelOfLetter(letter)] = static_cast<int>(*n);
    }
    return result;
}

}  // namespace vellora::sim
