#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "qtxexp/daily_reader.hpp"
#include "qtxexp/set_aside.hpp"
#include "platform/runtime_error.hpp"
#include "support/temp_dir.hpp"

namespace {

using qtxexp::DailyLine;
using qtxexp::DailyReader;
using qtxexp::LineFields;

// A line of 29 quoted values; `first` fills the first ones.
std::string line_of(std::vector<std::string> first, const std::string& separator = ",") {
  first.resize(qtxexp::kLineFields);
  std::string line;
  for (const std::string& v : first) line += "\"" + v + "\"" + separator;
  return line;
}

struct SplitCase {
  const char* label;
  std::string line;
  bool complete;
  std::vector<std::string> first;  // the first values, when complete
};

TEST(SplitTransaction, TakesTheValuesOfOneLineOnly) {
  const std::string a = line_of({"a"});
  const std::string a28 = a.substr(0, a.size() - 4);  // 28 fields
  auto with = [](std::size_t at, const std::string& value) {
    std::vector<std::string> first(at + 1);
    first[at] = value;
    return line_of(first);
  };
  const std::vector<SplitCase> cases = {
      {"plain", line_of({"ab", "cd"}), true, {"ab", "cd"}},
      {"commas and blanks stay", line_of({" a, b ,", "x"}), true, {" a, b ,", "x"}},
      {"empty value", line_of({"", "x"}), true, {"", "x"}},
      {"ends right after the last quote", a.substr(0, a.size() - 1), true, {"a"}},
      {"more fields after the 29th", a + "\"extra\",", true, {"a"}},
      {"anything after the 29th separator", a + "x\"y", true, {"a"}},
      {"bytes of code page 437", line_of({"\x84\xe1"}), true, {"\x84\xe1"}},
      {"28 fields", a28, false, {}},
      {"a line of junk", std::string(1000, 'x'), false, {}},
      {"a value without its closing quote at the end", "\"a\",\"b", false, {}},
      {"empty", "", false, {}},
      // A quote inside a value would shift every later field by one.
      {"a quote inside a value", with(6, "14.4\" cable"), false, {}},
      {"doubled quotes as CSV writes them", with(6, "say \"\"hi\"\""), false, {}},
      {"a value missing its closing quote", [] {
         std::vector<std::string> first(14);
         first[12] = "Portsmouth";
         first[13] = "NH";
         std::string l = line_of(first);
         return l.erase(l.find("\"Portsmouth\"") + 11, 1);
       }(), false, {}},
      {"another opening character", "'a\"," + a.substr(4), false, {}},
      {"another separator", line_of({"ab", "cd"}, ";"), false, {}},
      {"text right after the 29th closing quote", a.substr(0, a.size() - 1) + "x", false, {}},
  };
  for (const SplitCase& c : cases) {
    LineFields fields;
    ASSERT_EQ(qtxexp::split_transaction(c.line, fields), c.complete) << c.label << ": " << c.line;
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(fields[i], c.first[i]) << c.label;
  }
}

TEST(SplitTransaction, KeepsAtMost255Characters) {
  LineFields fields;
  const std::string line = line_of({std::string(300, 'v'), "next"});
  ASSERT_TRUE(qtxexp::split_transaction(line, fields));
  EXPECT_EQ(fields[0], std::string(255, 'v'));
  EXPECT_EQ(fields[1], "next");
}

// The quotes are found many bytes at a time: values of every length put
// them at every place of those blocks, and a quote inside a value, at any
// place, still makes the line no transaction.
TEST(SplitTransaction, FindsTheQuotesWhereverTheyFall) {
  for (std::size_t shift = 0; shift < 70; ++shift) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < qtxexp::kLineFields; ++i) values.push_back(std::string((shift + 7 * i) % 70, static_cast<char>('a' + i)));
    const std::string line = line_of(values);
    LineFields fields;
    ASSERT_TRUE(qtxexp::split_transaction(line, fields)) << line;
    for (std::size_t i = 0; i < qtxexp::kLineFields; ++i) ASSERT_EQ(fields[i], values[i]) << "shift " << shift << ", value " << i;
    if (values[12].empty()) continue;
    const std::size_t inside = line.find('m') + shift % values[12].size();
    std::string broken = line;
    broken[inside] = '"';
    EXPECT_FALSE(qtxexp::split_transaction(broken, fields)) << broken;
  }
}

// Every line of `content` as the reader hands it out: its text, then its
// line end in angle brackets, "!" before a line after the end of the day.
// Every byte of the file is in exactly one line, in order.
std::vector<std::string> lines_of(const std::string& content) {
  testsupport::TempDir dir;
  dir.write("daily.txt", content);
  DailyReader reader(dir.file("daily.txt"));
  std::vector<std::string> lines;
  std::string all;
  DailyLine line;
  while (reader.next(line)) {
    EXPECT_EQ(line.number, lines.size() + 1);
    std::string end;
    for (char c : line.line_end) end += c == '\r' ? "CR" : "LF";
    lines.push_back((line.after_end ? "!" : "") + std::string(line.text) + "<" + end + ">");
    all += line.bytes;
  }
  EXPECT_EQ(all, content);
  return lines;
}

TEST(DailyReader, EndsLinesAtAnyLineEndAndTheDayAtACtrlZ) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* label;
    std::string content;
    Lines lines;
  } cases[] = {
      {"CR LF, with an empty line and an LF", "h\r\na\r\n\r\nb\n", {"h<CRLF>", "a<CRLF>", "<CRLF>", "b<LF>"}},
      {"last line without a line end", "h\r\nlast", {"h<CRLF>", "last<>"}},
      {"CR only", "h\ra\rb", {"h<CR>", "a<CR>", "b<>"}},
      {"LF CR", "h\n\ra\n\r", {"h<LFCR>", "a<LFCR>"}},
      {"a bare CR and an LF CR in a CR LF file", "h\r\na\rb\n\rc\r\n", {"h<CRLF>", "a<CR>", "b<LFCR>", "c<CRLF>"}},
      {"empty lines", "\r\n\r\n\n\n\r\r", {"<CRLF>", "<CRLF>", "<LF>", "<LFCR>", "<CR>"}},
      {"Ctrl-Z at the end", "h\r\na\r\n\x1A", {"h<CRLF>", "a<CRLF>", "!<>"}},
      {"Ctrl-Z ending the last line", "h\r\na\x1A", {"h<CRLF>", "a<>"}},
      {"Ctrl-Z ending a line", "h\r\na\x1A\r\nb\r\n", {"h<CRLF>", "a<CRLF>", "!b<CRLF>"}},
      {"Ctrl-Z between lines", "h\r\n\x1A" "b\r\nc\r\n\x1A", {"h<CRLF>", "!b<CRLF>", "!c<CRLF>", "!<>"}},
      {"Ctrl-Z inside a line", "h\r\na\x1A" "b\r\nc\r\n", {"h<CRLF>", "a\x1A" "b<CRLF>", "c<CRLF>"}},
      {"padding of Ctrl-Zs", "h\r\n\x1A\x1A\x1A", {"h<CRLF>", "!<>"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.content), c.lines) << c.label;
}

TEST(DailyReader, LinesAcrossAndLongerThanTheReadBuffer) {
  const std::size_t buffer = DailyReader::kBufferSize;
  for (std::size_t first : {buffer - 2, buffer - 1, buffer, buffer + 1, 3 * buffer}) {
    const std::string long_line(first, 'h');
    // The CR LF after the first line falls on either side of a read, or
    // is cut by one.
    EXPECT_EQ(lines_of(long_line + "\r\nnext\r\n" + std::string(buffer + 10, 't')),
              (std::vector<std::string>{long_line + "<CRLF>", "next<CRLF>", std::string(buffer + 10, 't') + "<>"}))
        << first;
  }
}

// Bytes a writer appends once the reader has seen the end are read too,
// when the end check lets them in.
TEST(DailyReader, TheEndCheckLetsLateAppendsIn) {
  testsupport::TempDir dir;
  dir.write("daily.txt", "h\r\na\r\n");
  int checks = 0;
  DailyReader reader(dir.file("daily.txt"), [&](int) {
    if (++checks == 1) std::ofstream(dir.file("daily.txt"), std::ios::app | std::ios::binary) << "late\r\n";
  });
  std::vector<std::string> seen;
  DailyLine line;
  while (reader.next(line)) seen.emplace_back(line.bytes);
  EXPECT_EQ(seen, (std::vector<std::string>{"h\r\n", "a\r\n", "late\r\n"}));
  EXPECT_EQ(checks, 2);
}

TEST(DailyReader, MissingFileIsARuntimeError) {
  testsupport::TempDir dir;
  EXPECT_THROW(DailyReader(dir.file("daily.txt")), platform::RuntimeError);
}

// What becomes of each line of a day written in the many ways writers
// get it wrong, and where every byte of it ends up: in a stored line, in
// daily.bad, or in the title line; any other byte is a line end or an
// end mark (Ctrl-Z).
namespace malformed {

// Transaction n: SUB_ID "S<n>" and the bank account "ACCT<n>", with
// `values` in its other fields.
std::string tx(int n, const std::string& end = "\r\n", std::vector<std::string> values = {}) {
  values.resize(qtxexp::kLineFields);
  values[1] = "S" + std::to_string(n);
  values[4] = "12/24/24";
  values[21] = "ACCT" + std::to_string(n);
  return line_of(values) + end;
}

std::string tx_with(int n, std::size_t at, const std::string& value, const std::string& end = "\r\n") {
  std::vector<std::string> values(qtxexp::kLineFields);
  values[at] = value;
  return tx(n, end, values);
}

// One character a line: '-' skipped, 'T' transaction, 'x' not 29 quoted
// fields, 'z' a Ctrl-Z inside, 'h' a transaction as the title line, 'a'
// after the end of the day.
char code_of(qtxexp::LineKind kind) {
  using qtxexp::LineKind;
  switch (kind) {
    case LineKind::Skipped: return '-';
    case LineKind::Transaction: return 'T';
    case LineKind::NotTransaction: return 'x';
    case LineKind::CtrlZInside: return 'z';
    case LineKind::TitleTransaction: return 'h';
    case LineKind::AfterEnd: return 'a';
  }
  return '?';
}

TEST(ClassifyLine, EveryByteOfAMalformedDayIsStoredSetAsideOrALineEnd) {
  const std::string title = "\"QTX daily transactions\"";
  std::string no_close = tx_with(2, 12, "Portsmouth");
  no_close.erase(no_close.find("\"Portsmouth\"") + 11, 1);
  const struct {
    const char* label;
    std::string day;
    const char* kinds;
    std::string aside;  // daily.bad as set_aside_lines writes it
  } cases[] = {
      {"CR LF", title + "\r\n" + tx(1) + tx(2), "-TT", ""},
      {"LF", title + "\n" + tx(1, "\n") + tx(2, "\n"), "-TT", ""},
      {"CR", title + "\r" + tx(1, "\r") + tx(2, "\r"), "-TT", ""},
      {"LF CR", title + "\n\r" + tx(1, "\n\r") + tx(2, "\n\r"), "-TT", ""},
      {"a bare CR and an LF CR in a CR LF file", title + "\r\n" + tx(1, "\r") + tx(2, "\n\r") + tx(3), "-TTT", ""},
      {"a quote inside a value", title + "\r\n" + tx_with(1, 6, "14.4\" cable") + tx(2), "-xT",
       tx_with(1, 6, "14.4\" cable")},
      {"CSV-style doubled quotes", title + "\r\n" + tx_with(1, 6, "a \"\"b\"\"") + tx(2), "-xT",
       tx_with(1, 6, "a \"\"b\"\"")},
      {"a missing closing quote", title + "\r\n" + tx(1) + no_close + tx(3), "-TxT", no_close},
      {"Ctrl-Z at the end", title + "\r\n" + tx(1) + tx(2) + "\x1A", "-TT-", ""},
      {"Ctrl-Z ending the last line", title + "\r\n" + tx(1) + tx(2, "\x1A"), "-TT", ""},
      {"Ctrl-Z padding", title + "\r\n" + tx(1) + "\x1A\x1A\x1A\r\n\x1A", "-T--", ""},
      {"Ctrl-Z between lines", title + "\r\n" + tx(1) + "\x1A" + tx(2) + tx(3) + "\x1A", "-Taa-", tx(2) + tx(3)},
      {"Ctrl-Z ending a line before others", title + "\r\n" + tx(1, "\x1A\r\n") + tx(2), "-Ta", tx(2)},
      {"Ctrl-Z inside a line", title + "\r\n" + tx(1) + tx_with(2, 8, "Do\x1A" "e") + tx(3), "-TzT",
       tx_with(2, 8, "Do\x1A" "e")},
      {"Ctrl-Z inside the last line", title + "\r\n" + tx(1) + "\"S2\x1A\",", "-Tz", "\"S2\x1A\",\r\n"},
      {"no title line", tx(1) + tx(2), "hT", tx(1)},
      {"a title line of column names", line_of({"MER_ID", "SUB_ID", "", "", "ENTRY_DATE"}) + "\r\n" + tx(1), "-T",
       ""},
      {"a title line of junk", "\"title\x1A\" \"" + std::string("\r\n") + tx(1), "-T", ""},
      {"a short line without a line end", title + "\r\n" + tx(1) + "\"S2\",\"cut", "-Tx", "\"S2\",\"cut\r\n"},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    dir.write("daily.txt", c.day);
    DailyReader reader(dir.file("daily.txt"));
    DailyLine line;
    LineFields fields;
    std::string kinds, loose;
    std::uint32_t to_set_aside = 0;
    while (reader.next(line)) {
      const qtxexp::LineKind kind = qtxexp::classify_line(line, fields);
      kinds += code_of(kind);
      if (qtxexp::is_set_aside(kind)) ++to_set_aside;
      if (kind == qtxexp::LineKind::Transaction) {
        // Stored with no field shifted: the account is where it belongs.
        EXPECT_EQ(fields[21].substr(0, 4), "ACCT") << c.label << " line " << line.number;
        EXPECT_EQ(fields[1].substr(1), fields[21].substr(4)) << c.label << " line " << line.number;
      }
      // A byte outside the text of a line is a line end or an end mark; a
      // line that is skipped holds nothing else, but for the title.
      const auto at = static_cast<std::size_t>(line.text.data() - line.bytes.data());
      std::string outside(line.bytes.substr(0, at));
      outside += line.bytes.substr(at + line.text.size());
      if (kind == qtxexp::LineKind::Skipped && line.number != 1) outside += line.text;
      for (char b : outside)
        if (b != '\r' && b != '\n' && b != '\x1A') loose += b;
    }
    EXPECT_EQ(kinds, c.kinds) << c.label;
    EXPECT_EQ(loose, "") << c.label << ": bytes that would vanish";
    EXPECT_EQ(qtxexp::set_aside_lines(dir.file("daily.txt"), dir.file("daily.bad"), 0), to_set_aside) << c.label;
    EXPECT_EQ(dir.read("daily.bad"), c.aside) << c.label;
  }
}

}  // namespace malformed

}  // namespace
