// The rollback journal's bytes: what is written reads back the same, the
// layout the store's files are recovered from stays put, and a journal a
// kill tore or a disk damaged is never taken for a whole one.
#include "storage/journal_format.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>

#include <string>

#include "platform/fd_io.hpp"
#include "support/temp_dir.hpp"

namespace {

using storage::journal_format::Journal;
namespace jf = storage::journal_format;
using testsupport::TempDir;

// Writes j through the real writer into a fresh temporary file and returns the file's bytes; the
// inner block ends the descriptor's lifetime before the file is read back.
std::string written(const Journal& j) {
  TempDir d;
  {
    const platform::UniqueFd fd = platform::create_file(d.file("j"), O_WRONLY | O_TRUNC, 0600, "j");
    storage::journal_format::write(fd.get(), j, "j");
  }
  return d.read("j");
}

// Encodes v as eight little-endian bytes, lowest first, so u64(0x0102) is 0x02, 0x01 and six zero
// bytes, the form the layout check expects for every count, size and offset.
std::string u64(std::uint64_t v) {
  std::string out;
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

TEST(JournalFormat, ReadsBackWhatItWrote) {
  const std::string big(200000, 'x');  // past the size written straight through
  struct Case {
    const char* what;
    Journal j;
  };
  const Case cases[] = {
      {"no runs", Journal{7, {}, std::nullopt, {}}},
      {"runs, one empty", Journal{300, {jf::Run{0, "head"}, jf::Run{64, ""}, jf::Run{1000, big}}, std::nullopt, {}}},
      {"a companion", Journal{16, {jf::Run{4, "abcd"}}, std::string_view("KORAVEN.CGY"), "old list\r\n"}},
      {"an empty companion", Journal{0, {}, std::string_view("X"), ""}},
  };
  for (const Case& c : cases) {
    const std::string bytes = written(c.j);
    Journal back;
    // ASSERT stops a case at a failed parse so the field checks never read a half-filled result.
    ASSERT_TRUE(storage::journal_format::parse(bytes, back)) << c.what;
    EXPECT_EQ(back.old_size, c.j.old_size) << c.what;
    ASSERT_EQ(back.runs.size(), c.j.runs.size()) << c.what;
    for (std::size_t i = 0; i < back.runs.size(); ++i) {
      EXPECT_EQ(back.runs[i].offset, c.j.runs[i].offset) << c.what;
      EXPECT_EQ(back.runs[i].bytes, c.j.runs[i].bytes) << c.what;
    }
    EXPECT_EQ(back.companion, c.j.companion) << c.what;
    EXPECT_EQ(back.companion_bytes, c.j.companion_bytes) << c.what;
  }
}

TEST(JournalFormat, KeepsItsLayout) {
  // A journal left by an older build must still be played back.
  const std::string plain = written(Journal{0x0102, {jf::Run{0x30, "AB"}}, std::nullopt, {}});
  // Expected layout: magic, old size, run count, then per run its offset, length and bytes, here
  // 8+8+8+8+8+2 = 42 bytes; the final 8 bytes are left out of the comparison, so only their length
  // is pinned here.
  EXPECT_EQ(plain.substr(0, plain.size() - 8), "KORVJNL1" + u64(0x0102) + u64(1) + u64(0x30) + u64(2) + "AB");
  const std::string with_list = written(Journal{9, {}, std::string_view("L"), "xyz"});
  // With a companion the magic changes and, after the zero run count, the companion's name and
  // then its bytes each follow their own u64 length.
  EXPECT_EQ(with_list.substr(0, with_list.size() - 8), "KORVJNL2" + u64(9) + u64(0) + u64(1) + "L" + u64(3) + "xyz");
}

TEST(JournalFormat, RefusesEveryTornOrDamagedJournal) {
  const std::string whole = written(Journal{40, {jf::Run{8, "old bytes"}, jf::Run{32, "more"}}, std::string_view("LIST"), "was"});
  Journal j;
  ASSERT_TRUE(storage::journal_format::parse(whole, j));
  // Every proper prefix, including the empty string at cut 0, must be refused.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    Journal torn;
    EXPECT_FALSE(storage::journal_format::parse(whole.substr(0, cut), torn)) << "cut at " << cut;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string damaged = whole;
    // Flipping one bit at every position reaches the trailing 8 bytes too, so parse must notice
    // damage anywhere in the journal.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    Journal bad;
    EXPECT_FALSE(storage::journal_format::parse(damaged, bad)) << "byte " << at;
  }
  Journal longer;
  // A whole journal followed by even one extra byte is refused as well.
  EXPECT_FALSE(storage::journal_format::parse(whole + "x", longer));
}

}  // namespace
