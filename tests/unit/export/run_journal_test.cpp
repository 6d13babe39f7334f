/*
 * RunJournal.recover puts things right after a run stopped partway, guided by the qtxexp.jnl
 * journal kept in the QTX folder beside daily.txt and trans.seq. Each test sets up a run with one
 * RunJournal and then recovers with a second on the same folder, as a restart would. A run that
 * was appending to an existing table is rolled back to that table's earlier bytes, and a table
 * made for a run that never committed is deleted. A committed run is finished by removing
 * trans.seq and removing or trimming daily.txt. A file that is not a journal is reported with its
 * name.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dbase/table.hpp"
#include "export/run_journal.hpp"
#include "export/transaction_table.hpp"
#include "platform/clock.hpp"
#include "platform/runtime_error.hpp"
#include "platform/stream_hash.hpp"
#include "support/temp_dir.hpp"

namespace {

// What a run that read `bytes` of daily.txt notes of it.
qtxexp::DailyRead read_of(const std::string& bytes) {
  // Both size fields get the full length, as for a run that read the whole file. The hash is over
  // the same bytes.
  platform::StreamHash h;
  h.add(bytes);
  return qtxexp::DailyRead{bytes.size(), bytes.size(), h.value()};
}

class RunJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // dBase tables keep a last-update date in their header, so the byte-for-byte comparisons of
    // T.dbf need a pinned clock. TearDown releases it.
    platform::set_clock(platform::DateTime{2024, 12, 25, 9, 30, 0, 0});
    dir.write("QTX/daily.txt", "\"header\"\r\n");
    dir.write("QTX/trans.seq", "17\r\n");
    // T.dbf starts as the template table's bytes, so store_two's Init and Open find a table to
    // append to.
    dir.write("DB/T.dbf", qtxexp::template_bytes());
  }
  void TearDown() override { platform::set_clock(std::nullopt); }

  // The journal's name is joined straight onto this, as the error test's check of xtrn() +
  // "qtxexp.jnl" shows, so the trailing slash is needed.
  std::string xtrn() const { return dir.file("QTX") + "/"; }

  // Two records stored by an earlier run.
  void store_two() {
    dbase::Table t;
    t.Init(dir.file("DB/T"));
    t.Open();
    for (const char* id : {"S1", "S2"}) {
      t.Append();
      t.Blank();
      // Only SUB_ID is set on each appended record, which PutRec then writes back at its own
      // record number.
      t.FieldPut("SUB_ID", id);
      t.PutRec(t.RecNo());
    }
    t.Close();
  }

  testsupport::TempDir dir;
  std::ostringstream out;
};

TEST_F(RunJournalTest, AnAppendingRunIsUndoneToTheTableAsItWas) {
  store_two();
  const std::string before = dir.read("DB/T.dbf");
  {
    qtxexp::RunJournal journal(xtrn());
    dbase::Table t;
    t.Init(dir.file("DB/T"));
    t.Open();
    // begin_existing_table is called with the table open and before any record is added, so
    // recovery can bring it back to `before`.
    journal.begin_existing_table(t);
    t.Close();
  }
  // What a kill leaves: rows past the count, the end mark overwritten.
  std::string killed = before.substr(0, before.size() - 1) + std::string(2000, 'x');
  dir.write("DB/T.dbf", killed);

  qtxexp::RunJournal next(xtrn());
  // No mark_committed was written, so recovery undoes the run instead of finishing it. daily.txt
  // and trans.seq stay for the next attempt.
  next.recover(out);
  EXPECT_EQ(dir.read("DB/T.dbf"), before);
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
  EXPECT_TRUE(dir.exists("QTX/daily.txt"));
  EXPECT_TRUE(dir.exists("QTX/trans.seq"));
  EXPECT_EQ(out.str(), "Undoing the interrupted run that was appending to " + dir.file("DB/T") + ".DBF\n");
}

TEST_F(RunJournalTest, ACommittedRunIsFinished) {
  qtxexp::RunJournal journal(xtrn());
  // begin_new_table comes before the records are stored, so the journal knows the table was made
  // by this run.
  journal.begin_new_table(dir.file("DB/T.dbf"));
  store_two();
  // What was read matches daily.txt exactly, so finishing removes daily.txt whole.
  journal.mark_committed(read_of("\"header\"\r\n"));
  const std::string table = dir.read("DB/T.dbf");

  qtxexp::RunJournal next(xtrn());
  next.recover(out);
  EXPECT_EQ(dir.read("DB/T.dbf"), table);
  EXPECT_FALSE(dir.exists("QTX/daily.txt"));
  EXPECT_FALSE(dir.exists("QTX/trans.seq"));
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
  EXPECT_EQ(out.str(), "Finishing the interrupted run that stored its records in " + dir.file("DB/T.dbf") + "\n");
}

// Finishing after a restart, daily.txt is known by what the run read: lines
// appended after it stay for the next run, and a file begun anew is kept.
TEST_F(RunJournalTest, ACommittedRunFinishedLaterKeepsWhatWasAppendedToDaily) {
  const std::string read = "\"header\"\r\n\"T1\",\r\n";
  struct Case {
    const char* name;
    std::string daily_now, daily_after;
  };
  const std::vector<Case> cases = {
      {"appended", read + "\"T2\",\r\n", "\"header\"\r\n\"T2\",\r\n"},
      {"begun anew", "\"header\"\r\n\"T9\",\r\n\"T8\",\r\n", "\"header\"\r\n\"T9\",\r\n\"T8\",\r\n"},
  };
  for (const Case& c : cases) {
    // Each case rewrites daily.txt and builds a fresh journal. recover removes the journal, so
    // each case starts with none.
    dir.write("QTX/daily.txt", c.daily_now);
    qtxexp::RunJournal journal(xtrn());
    journal.begin_new_table(dir.file("DB/T.dbf"));
    // The run read only the header and T1. In the first case T2 was appended afterwards; in the
    // second the file's start differs from what was read, so it is kept whole.
    journal.mark_committed(read_of(read));
    qtxexp::RunJournal next(xtrn());
    next.recover(out);
    EXPECT_EQ(dir.read("QTX/daily.txt"), c.daily_after) << c.name;
    EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl")) << c.name;
  }
}

TEST_F(RunJournalTest, ATableMadeForAnUnfinishedRunIsRemoved) {
  qtxexp::RunJournal journal(xtrn());
  // There is no mark_committed and the table was new, so recovery deletes the table instead of
  // restoring it.
  journal.begin_new_table(dir.file("DB/T.dbf"));
  qtxexp::RunJournal next(xtrn());
  next.recover(out);
  EXPECT_FALSE(dir.exists("DB/T.dbf"));
  EXPECT_TRUE(dir.exists("QTX/daily.txt"));
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
}

TEST_F(RunJournalTest, AJournalThatIsNotOneIsARuntimeErrorNamingIt) {
  // The first line matches a journal's, but the second is nothing recover accepts.
  dir.write("QTX/qtxexp.jnl", "QTXEXP run journal\r\nsomething else\r\n");
  qtxexp::RunJournal journal(xtrn());
  try {
    journal.recover(out);
    FAIL() << "a damaged journal was taken";
  } catch (const platform::RuntimeError& e) {
    // The error carries code 100 and the journal's full path. daily.txt is left untouched because
    // nothing was recovered.
    EXPECT_EQ(e.code(), 100);
    EXPECT_EQ(e.file(), xtrn() + "qtxexp.jnl");
  }
  EXPECT_TRUE(dir.exists("QTX/daily.txt"));
}

}  // namespace
