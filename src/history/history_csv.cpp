// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_csv.h"

#include <charconv>
#include <cstdio>

namespace vellora::history {

namespace {

// Turns visit records into CSV text and back. Writing quotes fields where needed and marks names a
// spreadsheet could run as formulas; reading splits the text into rows first, then checks the
// header, then parses each row by column position. The column list, the order of the writer's
// pushes and the reader's indexes must therefore change together. Reading is all or nothing: one
// bad row discards the records already parsed.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The shortest text that reads back as the same double.
std::string Exact(double v) {
    char buffer[40];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Fixed(double v, int places) {
    char buffer[40];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", places, v);
    return std::string(buffer, n < 0 ? 0 : static_cast<std::size_t>(n));
}

// The apostrophe is in the list although it starts no formula: the reader strips one leading
// apostrophe, so a name that has its own needs a second to come back unchanged.
bool LooksLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\'';
}

// Quotes only a field holding a comma, a quote or a line break, and doubles the quotes inside:
// a"b,c becomes "a""b,c".
std::string Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Splits the CSV text into rows of fields; nothing when a quoted field does not end.
std::optional<std::vector<std::vector<std::string>>> Rows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // Tells a blank line, which is skipped, from a line holding only "", which is a row with one
    // empty field.
    bool any = false;  // the row has begun
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one, so both are consumed here; a single
            // quote ends the quoting. Commas and line breaks met before that are plain text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // field.
            field.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line break; a lone CR or LF also ends the row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            field.clear();
            row.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) return std::nullopt;
    // The last row may lack a line break and is still kept.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The whole field must be a number that fits T: an empty field, "12x" or a leading space fails.
template <typename T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const std::vector<std::string_view>& CsvColumns() {
    static const std::vector<std::string_view> columns = {
        "id",           "started",    "ended",       "slot",     "name",      "setting",
        "normal_games", "big",        "reg",         "coins_in", "coins_out", "coins_at_start",
        "coins_at_end", "difference", "payout_rate", "ending",   "auto_play", "p1",
        "p2",           "p3",         "p4",          "p5",       "p6",        "likeliest_setting",
        "archived"};
    return columns;
}

std::string ToCsv(const std::vector<VisitRecord>& records, bool byteOrderMark) {
    std::string out = byteOrderMark ? std::string(kBom) : std::string();
    for (std::size_t i = 0; i < CsvColumns().size(); ++i) {
        if (i > 0) out += ',';
        out += CsvColumns()[i];
    }
    out += "\r\n";
    for (const VisitRecord& r : records) {
        // The apostrophe is added before quoting, so it lands inside the quotes: =A1,B1 is written
        // as "'=A1,B1".
        std::vector<std::string> f = {std::to_string(r.id),
                                      Field(r.started),
                                      Field(r.ended),
                                      std::to_string(r.slot),
                                      Field(LooksLikeFormula(r.name) ? "'" + r.name : r.name),
                                      std::to_string(r.setting)};
        for (std::int64_t v :
             {r.normalGames, r.big, r.reg, r.coinsIn, r.coinsOut, r.coinsAtStart, r.coinsAtEnd})
            f.push_back(std::to_string(v));
        f.push_back(std::to_string(r.Difference()));
        const std::optional<double> rate = r.PayoutRate();
        // A visit without a payout rate gets an empty field, which keeps the later columns in
        // place.
        f.push_back(rate ? Fixed(*rate, 4) : std::string());
        f.push_back(std::string(EndingName(r.ending)));
        f.push_back(r.mostlyAutoPlay ? "1" : "0");
        // Estimates are written in full, unlike the rate, because the reader takes them back from
        // the file.
        for (double p : r.estimate) f.push_back(Exact(p));
        f.push_back(std::to_string(r.LikeliestSetting()));
        f.push_back(r.archived ? "1" : "0");
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (i > 0) out += ',';
            out += f[i];
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::vector<VisitRecord>> FromCsv(std::string_view text, std::string& error) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    const auto rows = Rows(text);
    if (!rows) {
        error = "a quoted field does not end";
        return std::nullopt;
    }
    const auto& columns = CsvColumns();
    // The size is compared first, since std::equal is given no end for the row and would read past
    // a shorter one.
    if (rows->empty() || rows->front().size() != columns.size() ||
        !std::equal(columns.begin(), columns.end(), rows->front().begin())) {
        error = "the first row is not the history's header";
        return std::nullopt;
    }
    std::vector<VisitRecord> records;
    for (std::size_t n = 1; n < rows->size(); ++n) {
        const std::vector<std::string>& f = (*rows)[n];
        VisitRecord r;
        // The field count is settled before any index is used; a short or long row is refused
        // unread.
        bool ok = f.size() == columns.size();
        int autoPlay = 0, archived = 0;
        std::optional<VisitEnding> ending;
        if (ok) {
            // Columns 13, 14 and 23 (difference, payout rate, likeliest setting) are not read: the
            // record works them out itself, so edits to them in the file have no effect.
            ok = Number(f[0], r.id) && Number(f[3], r.slot) && Number(f[5], r.setting) &&
                 Number(f[6], r.normalGames) && Number(f[7], r.big) && Number(f[8], r.reg) &&
                 Number(f[9], r.coinsIn) && Number(f[10], r.coinsOut) && Number(f[11], r.coinsAtStart) &&
                 Number(f[12], r.coinsAtEnd) && Number(f[16], autoPlay) && Number(f[24], archived);
            for (std::size_t p = 0; ok && p < r.estimate.size(); ++p) ok = Number(f[17 + p], r.estimate[p]);
            ending = EndingFromName(f[15]);
        }
        if (!ok || !ending) {
            // The header is row 1, so n = 1 is reported as row 2. Blank lines are not counted, and
            // a quoted line break does not start a new row.
            error = "row " + std::to_string(n + 1) + " is not a visit";
            return std::nullopt;
        }
        r.started = f[1];
        r.ended = f[2];
        // Undoes the writer's mark by dropping exactly one apostrophe: '=x gives =x, and ''x gives
        // 'x.
        r.name = f[4].starts_with('\'') ? f[4].substr(1) : f[4];
        r.ending = *ending;
        r.mostlyAutoPlay = autoPlay != 0;
        r.archived = archived != 0;
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace vellora::history
