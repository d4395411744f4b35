// SPDX-License-Identifier: GPL-3.0-or-later

// The tool's input and output under bad input: error quoting, bounded line reading, read failures.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "sim/line_reader.h"
#include "sim/usage_error.h"
#include "sim/visit_commands.h"

namespace vellora::sim {
namespace {

// Feeds awkward text to the tool's input and error paths and checks that messages stay short,
// printable and on one line. Quoted and LineReader are tested directly first. RunTraceOn then
// drives the whole trace command from a stream buffer, which may be a plain string or a
// FailingInput that throws once its text is used up. The trace tests tell apart a bad script,
// status 2, from a script that cannot be read, status 1.
TEST(Quoted, EscapesControlsAndShortensLongText) {
    const std::string sixty(60, 'a');
    std::string sixtyNewlines;
    for (int i = 0; i < 60; ++i) sixtyNewlines += "\\n";
    // The limit of sixty applies before escaping: seventy newlines keep sixty, which print as 120
    // characters, and dots after the closing quote mark the cut. One literal is split in two
    // because a hex escape would otherwise take the following 2 as another digit.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"L", "'L'"},
        {"", "''"},
        {"L\nvellora-sim: forged", "'L\\nvellora-sim: forged'"},
        {"a\tb\rc", "'a\\tb\\rc'"},
        {"\x1b[31mred\x7f", "'\\x1b[31mred\\x7f'"},
        {"it's \\", "'it\\'s \\\\'"},
        {"ヴェローラ", "'ヴェローラ'"},
        {"\xc2\x9b"
         "2J",
         "'\\xc2\\x9b2J'"},                     // C1 control (CSI) in UTF-8
        {"\xff\xe3\x83", "'\\xff\\xe3\\x83'"},  // not UTF-8
        {sixty, "'" + sixty + "'"},
        {sixty + "b", "'" + sixty + "'..."},
        {std::string(1'000'000, 'x'), "'" + std::string(60, 'x') + "'..."},
        {std::string(70, '\n'), "'" + sixtyNewlines + "'..."},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
    // The second argument replaces the quote character, and it is then that character which gets
    // escaped inside the text.
    EXPECT_EQ(Quoted("a\"b", '"'), "\"a\\\"b\"");
}

// A stream that delivers `text` and then fails as a read of a directory does.
class FailingInput : public std::stringbuf {
  public:
    explicit FailingInput(const std::string& text) : std::stringbuf(text) {}

  protected:
    // Called when the buffer has no characters left. The base class reports the end there, and
    // turning that into an exception lets the text be read normally first.
    int_type underflow() override {
        const int_type c = std::stringbuf::underflow();
        if (traits_type::eq_int_type(c, traits_type::eof()))
            throw std::system_error(std::make_error_code(std::errc::is_a_directory));
        return c;
    }
};

TEST(LineReader, BoundsTheLineAndTellsFailureFromEnd) {
    std::stringbuf text("one\n\nlast-without-newline");
    LineReader reader(text, 8);
    std::string line;
    EXPECT_EQ(reader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "one");
    EXPECT_EQ(reader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.Next(line), LineReader::Result::TooLong);
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_EQ(reader.Next(line), LineReader::Result::End);

    // Exactly eight characters still fit, and a last line without a newline is a line like the
    // others.
    std::stringbuf exact("12345678");
    LineReader exactReader(exact, 8);
    EXPECT_EQ(exactReader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "12345678");
    EXPECT_EQ(exactReader.Next(line), LineReader::Result::End);

    FailingInput failing("a\nb");
    LineReader failingReader(failing);
    EXPECT_EQ(failingReader.Next(line), LineReader::Result::Line);
    // The b was read before the failure but has no line end, so it is reported as part of a failed
    // read and not as a complete line.
    EXPECT_EQ(failingReader.Next(line), LineReader::Result::Failed);
    EXPECT_NE(failingReader.failure().find("directory"), std::string::npos) << failingReader.failure();
    EXPECT_EQ(failingReader.Next(line), LineReader::Result::End);
}

const std::string kGame = R"({"order":"LMR","press":{"L":5,"M":12,"R":0}})";

struct TraceRun {
    int status;
    std::string out;
    std::string err;
};

// Taking the base class by reference lets both kinds of buffer through. The stream only borrows
// it, so the caller's buffer must outlive the call.
TraceRun RunTraceOn(std::streambuf& script) {
    std::istream in(&script);
    std::ostringstream out, err;
    const std::vector<std::string_view> args = {"--seed", "1"};
    const int status = RunTrace(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(TraceInput, BlankLinesAreSkippedAndCounted) {
    std::stringbuf script("\n" + kGame + "\n  \t\r\n" + kGame + "\n\n{}\n");
    const TraceRun r = RunTraceOn(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.find("\"game\":2"), r.out.rfind("\"game\":")) << r.out;
    EXPECT_NE(r.err.find("script line 6:"), std::string::npos) << r.err;
}

// The second line is one byte over the limit. The valid game after it must not be played, and
// comparing the whole error text shows that none of the long line is repeated.
TEST(TraceInput, ALongLineIsRefusedWithItsNumberNotEchoed) {
    std::stringbuf script(kGame + "\n" + std::string(kMaxLineLength + 1, 'x') + "\n" + kGame + "\n");
    const TraceRun r = RunTraceOn(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.find("\"game\":2"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "vellora-sim: trace: script line 2 is longer than 65536 bytes\n");
}

// The game read before the failure is still reported, but the end record must be absent so that a
// reader can tell the output is cut short.
TEST(TraceInput, AFailedReadIsAnErrorNotTheEndOfTheScript) {
    FailingInput script(kGame + "\n");
    const TraceRun r = RunTraceOn(script);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"game\":1"), std::string::npos);
    EXPECT_EQ(r.out.find("\"end\""), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "vellora-sim: trace: cannot read the script: Is a directory\n");
}

TEST(TraceInput, AScriptKeyIsQuotedSafely) {
    std::stringbuf script("{\"" + std::string(1000, 'k') + "\":1}\n");
    const TraceRun r = RunTraceOn(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_LT(r.err.size(), 200u) << r.err;
    // The first newline is also the last character, so the message is a single line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
}

}  // namespace
}  // namespace vellora::sim
