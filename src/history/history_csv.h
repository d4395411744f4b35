// SPDX-License-Identifier: GPL-3.0-or-later

// The history as CSV (RFC 4180: comma-separated, CR LF line ends, fields with a comma, a quote or a line
// break in double quotes, quotes doubled), UTF-8, one header row naming the columns, one row per visit. The
// columns and their meaning are listed in the README. A name that a spreadsheet would take for a formula
// (one that starts with = + - @, a tab or a carriage return) is written with a leading apostrophe, as is a
// name that starts with one; the reader takes the apostrophe off again, so the file reads back exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/visit_record.h"

namespace vellora::history {

// The header row's column names, in order.
const std::vector<std::string_view>& CsvColumns();

// The header row and one row per record. `byteOrderMark` puts UTF-8's BOM first, which spreadsheets read
// as "this file is UTF-8".
std::string ToCsv(const std::vector<VisitRecord>& records, bool byteOrderMark = false);

// The records of a CSV text written by ToCsv (a BOM first is skipped); nothing, with `error` naming the
// row, when the text is not such a file. Derived columns (difference, payout rate, likeliest setting) are
// not read back.
std::optional<std::vector<VisitRecord>> FromCsv(std::string_view text, std::string& error);

}  // namespace vellora::history
