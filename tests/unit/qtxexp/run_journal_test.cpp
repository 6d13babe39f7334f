/*
 * Exercises qtxexp::RunJournal, which records in qtxexp.jnl what a run is doing to its table so
 * that a later RunJournal's recover can undo or finish that run. Each test builds the state a
 * killed run leaves, either by driving one journal through begin_new_table or begin_existing_table
 * and perhaps mark_committed, or by writing journal text directly. It then calls recover on a
 * fresh RunJournal and checks the table, daily.run, trans.seq, daily.seq, daily.bad and the
 * optional sales ledger. Damaged journals must raise platform::RuntimeError, and journals that
 * name foreign files or wrong sizes must raise ExportStopped; both leave every file as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dbase/table.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/run_journal.hpp"
#include "qtxexp/transaction_table.hpp"
#include "platform/clock.hpp"
#include "platform/runtime_error.hpp"
#include "support/temp_dir.hpp"

namespace {

// The cut-off line that daily.run holds after its header; finishing a committed run must move it
// into daily.bad exactly once.
const std::string kShortLine = "\"cut\",\"li\r\n";

class RunJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pinned date makes runs date themselves 12/25/24 and gives the table name its C and P
    // codes for month and day; the table starts as the template with no records.
    platform::set_clock(platform::DateTime{2024, 12, 25, 9, 30, 0, 0});
    dir.write("QTX/daily.run", "\"header\"\r\n" + kShortLine);
    dir.write("QTX/trans.seq", "17\r\n");
    dir.write("DB/CP1XXXXX.dbf", qtxexp::template_bytes());
  }
  // Unpins the clock so the fixed date does not reach other tests.
  void TearDown() override { platform::set_clock(std::nullopt); }

  ctlfiles::ExportSettings settings() const {
    // Both folders end in a slash because file names are appended to them directly, as the
    // expected journal path xtrn_path + "qtxexp.jnl" shows.
    return ctlfiles::ExportSettings{"XXXXX", dir.file("QTX") + "/", dir.file("DB") + "/"};
  }
  std::string table() const { return dir.file("DB/CP1XXXXX.dbf"); }

  // Two records stored by an earlier run.
  void store_two() {
    dbase::Table t;
    // Init takes the path without its extension, which ends up on disk as .dbf; each record is
    // appended, blanked, given a SUB_ID and written at its own RecNo.
    t.Init(dir.file("DB/CP1XXXXX"));
    t.Open();
    for (const char* id : {"S1", "S2"}) {
      t.Append();
      t.Blank();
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
  // The bytes the undo must restore exactly.
  const std::string before = dir.read("DB/CP1XXXXX.dbf");
  {
    // The inner scope ends the journal and the table before the kill is simulated, so only the
    // journal file is left behind, as after a killed process.
    qtxexp::RunJournal journal(settings());
    dbase::Table t;
    t.Init(dir.file("DB/CP1XXXXX"));
    t.Open();
    journal.begin_existing_table(t);
    t.Close();
  }
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("QTX/qtxexp.jnl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the journal holds the table's header";
  // What a kill leaves: rows past the count, the end mark overwritten.
  std::string killed = before.substr(0, before.size() - 1) + std::string(2000, 'x');
  // Dropping the last byte and adding 2000 more leaves the file longer than before, so recover has
  // to shorten it as well as restore the end mark.
  dir.write("DB/CP1XXXXX.dbf", killed);

  // A fresh object, as the next process would make, finds the journal on disk by itself.
  qtxexp::RunJournal next(settings());
  next.recover(out);
  EXPECT_EQ(dir.read("DB/CP1XXXXX.dbf"), before);
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
  EXPECT_TRUE(dir.exists("QTX/daily.run")) << "the day is exported again";
  EXPECT_TRUE(dir.exists("QTX/trans.seq"));
  // The message names the Init path with an upper-case .DBF added.
  EXPECT_EQ(out.str(), "Undoing the interrupted run that was appending to " + dir.file("DB/CP1XXXXX") + ".DBF\n");
}

// A committed run is finished however far an earlier finish got: daily.seq
// holds the run's number, and the line to set aside is in daily.bad once,
// after what was there before.
TEST_F(RunJournalTest, ACommittedRunIsFinishedAndSetsItsLinesAsideOnce) {
  const std::string earlier = "an earlier day's line\r\n";
  // Three daily.bad states a killed finish can leave (untouched, whole line appended, half a line
  // appended), crossed with daily.seq not yet or already at run 4: six rounds, one expected
  // outcome.
  for (const std::string& bad_now : {earlier, earlier + kShortLine, earlier + "\"cu"}) {
    for (const char* seq_now : {"3\r\n12/25/24\r\n", "4\r\n12/25/24\r\n"}) {
      dir.write("QTX/daily.run", "\"header\"\r\n" + kShortLine);
      dir.write("QTX/trans.seq", "17\r\n");
      // Reset before each journal is made so every round starts from the same daily.bad.
      dir.write("QTX/daily.bad", earlier);
      qtxexp::RunJournal journal(settings());
      journal.begin_new_table(table());
      // The 1 matches daily.run's single line after its header; {4, "12/25/24"} is what daily.seq
      // must end up holding.
      journal.mark_committed(1, {4, "12/25/24"});
      dir.write("QTX/daily.bad", bad_now);  // a finish killed half-way
      dir.write("QTX/daily.seq", seq_now);

      qtxexp::RunJournal next(settings());
      next.recover(out);
      // Starting from 3 or from 4, daily.seq ends at 4, so recover writes the committed sequence
      // instead of counting up.
      EXPECT_EQ(dir.read("QTX/daily.seq"), "4\r\n12/25/24\r\n") << seq_now;
      // A missing, whole or half line alike ends as one copy after the earlier content.
      EXPECT_EQ(dir.read("QTX/daily.bad"), earlier + kShortLine) << bad_now;
      EXPECT_FALSE(dir.exists("QTX/daily.run"));
      EXPECT_FALSE(dir.exists("QTX/trans.seq"));
      EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
      EXPECT_TRUE(dir.exists("DB/CP1XXXXX.dbf"));
    }
  }
  // Searched with find because out gathers the messages of all six rounds.
  EXPECT_NE(out.str().find("Finishing the interrupted run that stored its records in " + table() + "\n"),
            std::string::npos);
}

// A journal left by the earlier format, whose run advanced daily.seq before
// it stored, is finished without touching daily.seq again.
TEST_F(RunJournalTest, ACommittedJournalOfTheEarlierFormatIsFinished) {
  dir.write("QTX/daily.seq", "2\r\n12/25/24\r\n");
  // A version 2 committed journal with no sequence lines; the trailing 0 is daily.bad's size,
  // which fits the absent daily.bad.
  dir.write("QTX/qtxexp.jnl", "QTXEXP run journal 2\r\ncommitted\r\n" + table() + "\r\nnew\r\n1\r\n0\r\n");
  qtxexp::RunJournal next(settings());
  next.recover(out);
  EXPECT_EQ(dir.read("QTX/daily.seq"), "2\r\n12/25/24\r\n");
  // daily.bad is created holding only the set-aside line.
  EXPECT_EQ(dir.read("QTX/daily.bad"), kShortLine);
  EXPECT_FALSE(dir.exists("QTX/daily.run"));
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
}

TEST_F(RunJournalTest, ANewSetAsideFileIsTheOwnersAlone) {
  qtxexp::RunJournal journal(settings());
  journal.begin_new_table(table());
  journal.mark_committed(1, {1, "12/25/24"});
  // finish completes the committed run in the same process, without recover.
  journal.finish();
  EXPECT_EQ(dir.read("QTX/daily.bad"), kShortLine);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("QTX/daily.bad").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// An unfinished run used up no name: daily.seq stays as it was.
TEST_F(RunJournalTest, ATableMadeForAnUnfinishedRunIsRemoved) {
  dir.write("QTX/daily.seq", "3\r\n12/25/24\r\n");
  qtxexp::RunJournal journal(settings());
  journal.begin_new_table(table());
  // Made while the first journal is still alive, it acts as the next process after a kill before
  // commit.
  qtxexp::RunJournal next(settings());
  next.recover(out);
  // The table made for the run is deleted, and daily.run stays for a later run.
  EXPECT_FALSE(dir.exists("DB/CP1XXXXX.dbf"));
  EXPECT_EQ(dir.read("QTX/daily.seq"), "3\r\n12/25/24\r\n");
  EXPECT_TRUE(dir.exists("QTX/daily.run"));
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
}

TEST_F(RunJournalTest, AJournalThatIsNotOneIsARuntimeErrorNamingIt) {
  // A well-formed version 3 committed journal without the daily.seq lines it must end with; the
  // cases below add bad ones.
  const std::string committed = "QTXEXP run journal 3\r\ncommitted\r\n" + table() + "\r\nnew\r\n0\r\n0\r\n";
  // Cases: a foreign header; a journal with no version number; version 3 with no sequence, with 45
  // (past the 44 of last_code_number), with x, and with a dotted date.
  for (const std::string& text : {std::string("QTX run journal 2\r\nsomething else\r\n"),
                                  // the first format, which consumed daily.txt in place
                                  std::string("QTXEXP run journal\r\ncommitted\r\nX.DBF\r\nnew\r\n10\r\n10\r\nabc\r\n"),
                                  // daily.seq missing, or not one a run writes
                                  committed, committed + "45\r\n12/25/24\r\n", committed + "x\r\n12/25/24\r\n",
                                  committed + "4\r\n12.25.24\r\n"}) {
    dir.write("QTX/qtxexp.jnl", text);
    qtxexp::RunJournal journal(settings());
    try {
      journal.recover(out);
      ADD_FAILURE() << "a damaged journal was taken: " << text;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.exit_code(), 100);
      // The error names the journal by the exact path built from xtrn_path.
      EXPECT_EQ(e.file(), settings().xtrn_path + "qtxexp.jnl");
    }
    // A refusal leaves daily.run for a later run.
    EXPECT_TRUE(dir.exists("QTX/daily.run"));
  }
}

// A planted journal names a file the run never made: refused, and nothing
// is deleted or cut.
TEST_F(RunJournalTest, AJournalNamingAnythingButATableOfTheRunIsRefused) {
  dir.write("elsewhere/file", "precious");
  dir.write("DB/notes.dbf", "precious");
  dir.write("DB/CP1XXXXX.txt", "precious");
  struct Case {
    const char* label;
    std::string file;  // as the journal names it
    std::string kept;  // the file it leads to, below the test folder
  };
  // Cases: an absolute path elsewhere, an escape through .. from the DBF folder, another name in
  // the DBF folder, and the run's name with another extension.
  const std::vector<Case> cases = {
      {"an absolute path elsewhere", dir.file("elsewhere/file"), "elsewhere/file"},
      {"up out of the DBF folder", dir.file("DB") + "/../elsewhere/file", "elsewhere/file"},
      {"another name in the DBF folder", dir.file("DB/notes.dbf"), "DB/notes.dbf"},
      {"another extension", dir.file("DB/CP1XXXXX.txt"), "DB/CP1XXXXX.txt"},
  };
  for (const Case& c : cases)
    for (const char* how : {"new", "existing\r\n0\r\n\r\n"}) {
      const std::string journal = "QTXEXP run journal 2\r\nappending\r\n" + c.file + "\r\n" + how + "\r\n";
      dir.write("QTX/qtxexp.jnl", journal);
      qtxexp::RunJournal next(settings());
      try {
        next.recover(out);
        ADD_FAILURE() << c.label << ": taken";
      } catch (const qtxexp::ExportStopped& e) {
        EXPECT_EQ(e.exit_code(), qtxexp::kExitJournalRefused) << c.label;
        EXPECT_NE(std::string(e.what()).find("names " + c.file + ", which is not a table"), std::string::npos)
            << e.what();
      }
      EXPECT_EQ(dir.read(c.kept), "precious") << c.label << ", " << how;
      // The refused journal stays on disk byte for byte.
      EXPECT_EQ(dir.read("QTX/qtxexp.jnl"), journal) << c.label;
    }
}

// The ledger's length is noted as the run begins: undoing the run cuts off
// the lines it appended; finishing it leaves them; a journal without the
// note (a run that kept no ledger) leaves the ledger alone.
TEST_F(RunJournalTest, AnUndoneRunCutsItsLedgerLinesOffAndAFinishedOneKeepsThem) {
  // A ledger with a header and an older run's line; line is what this run appends.
  const std::string before = "table,run,merchant_id,transactions,total\r\nBA1XXXXX.dbf,2024-11-10,XXXXX,1,1.00\r\n";
  const std::string line = "CP1XXXXX.dbf,2024-12-25 09:30:00,XXXXX,2,3.00\r\n";
  const std::string ledger = dir.file("sales.csv");
  for (const bool commit : {false, true}) {
    dir.write("sales.csv", before);
    dir.write("QTX/daily.run", "\"header\"\r\n");
    {
      // Given a ledger path, begin_new_table notes the ledger's current size, here before.size()
      // bytes.
      qtxexp::RunJournal journal(settings(), ledger);
      journal.begin_new_table(table());
      EXPECT_EQ(journal.ledger_size_before(), before.size());
      dir.write("sales.csv", before + line);  // the run's line
      if (commit) journal.mark_committed(0, {1, "12/25/24"});
    }
    // The size goes into the journal as its own "ledger N" line.
    EXPECT_NE(dir.read("QTX/qtxexp.jnl").find("\r\nledger " + std::to_string(before.size()) + "\r\n"),
              std::string::npos);
    qtxexp::RunJournal next(settings(), ledger);
    next.recover(out);
    // Undone, the ledger is cut back to the noted size; committed, the run's line stays.
    EXPECT_EQ(dir.read("sales.csv"), commit ? before + line : before) << (commit ? "committed" : "appending");
  }
  // A journal of a run that kept no ledger.
  dir.write("sales.csv", before + line);
  // With no ledger line in the journal, recover leaves the ledger alone even though it is given
  // one.
  dir.write("QTX/qtxexp.jnl", "QTXEXP run journal 2\r\nappending\r\n" + table() + "\r\nnew\r\n");
  qtxexp::RunJournal next(settings(), ledger);
  next.recover(out);
  EXPECT_EQ(dir.read("sales.csv"), before + line);
}

TEST_F(RunJournalTest, TheLedgerNoteIsReadBackAndADamagedOneRefused) {
  qtxexp::JournalEntry e;
  e.table = "X.DBF";
  e.made_for_run = true;
  e.ledger_size = 77;
  // run_journal_lines and parse_run_journal must invert each other, keeping ledger_size.
  const auto back = qtxexp::parse_run_journal(qtxexp::run_journal_lines(e));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->ledger_size, 77u);
  // Refused notes: no number, a non-digit, a negative number, two numbers.
  for (const char* note : {"ledger ", "ledger x", "ledger -1", "ledger 7 8"})
    EXPECT_FALSE(qtxexp::parse_run_journal({"QTXEXP run journal 2", "appending", "X.DBF", "new", note})) << note;
}

}  // namespace

// The sizes a journal holds are checked against the files before anything
// is undone or finished, and a table that is a link is never touched: a
// planted journal can neither cut, extend nor write through to a file.
TEST_F(RunJournalTest, AJournalWhoseSizesOrTableDoNotFitTheFilesIsRefused) {
  store_two();
  const std::string table_bytes = dir.read("DB/CP1XXXXX.dbf");
  const std::string size = std::to_string(table_bytes.size());
  // 100ull << 30 is 107374182400 bytes.
  const std::string larger = std::to_string(100ull << 30);  // 100 GB
  dir.write("home/secret", table_bytes + "and more besides");
  const std::string secret = dir.read("home/secret");
  const std::string appending = "QTXEXP run journal 2\r\nappending\r\n" + table() + "\r\n";
  const std::string committed = "QTXEXP run journal 2\r\ncommitted\r\n" + table() + "\r\n";
  struct Case {
    const char* label;
    std::string journal;
    bool table_a_link;  // to home/secret
    std::string says;   // in the refusal
  };
  // Cases: a noted table size larger than the file, even by one byte; the table as a link under
  // each of three journal forms; a noted daily.bad size beyond the file.
  const std::vector<Case> cases = {
      {"a table larger than it is", appending + "existing\r\n" + larger + "\r\n\r\n\r\n", false,
       "says " + table() + " held " + larger + " bytes, but it holds " + size},
      {"a table one byte larger", appending + "existing\r\n" + std::to_string(table_bytes.size() + 1) + "\r\n\r\n\r\n",
       false, "held " + std::to_string(table_bytes.size() + 1) + " bytes"},
      {"a link, appending to it", appending + "existing\r\n0\r\n\r\n\r\n", true, "which is a symbolic link"},
      {"a link, made for the run", appending + "new\r\n", true, "which is a symbolic link"},
      {"a link, committed", committed + "new\r\n0\r\n0\r\n", true, "which is a symbolic link"},
      {"daily.bad larger than it is", committed + "new\r\n1\r\n" + larger + "\r\n", false,
       "says " + dir.file("QTX") + "/daily.bad held " + larger + " bytes, more than it holds"},
  };
  for (const Case& c : cases) {
    dir.write("QTX/daily.bad", "an earlier day's line\r\n");
    dir.write("QTX/qtxexp.jnl", c.journal);
    if (c.table_a_link) {
      // Removing first replaces a link left by an earlier case, since std::filesystem::remove
      // deletes a link itself and not its target.
      std::filesystem::remove(table());
      ASSERT_EQ(::symlink(dir.file("home/secret").c_str(), table().c_str()), 0);
    } else {
      std::filesystem::remove(table());
      dir.write("DB/CP1XXXXX.dbf", table_bytes);
    }
    qtxexp::RunJournal next(settings());
    try {
      next.recover(out);
      ADD_FAILURE() << c.label << ": taken";
    } catch (const qtxexp::ExportStopped& e) {
      EXPECT_EQ(e.exit_code(), qtxexp::kExitJournalRefused) << c.label;
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.label << ": " << e.what();
      // Each refusal must also say that nothing was done.
      EXPECT_NE(std::string(e.what()).find("nothing was done"), std::string::npos) << e.what();
    }
    // Through a link the table reads as the secret file, which must also be unchanged, like
    // daily.bad, the journal and daily.run.
    EXPECT_EQ(dir.read("DB/CP1XXXXX.dbf"), c.table_a_link ? secret : table_bytes) << c.label;
    EXPECT_EQ(dir.read("home/secret"), secret) << c.label;
    EXPECT_EQ(dir.read("QTX/daily.bad"), "an earlier day's line\r\n") << c.label;
    EXPECT_EQ(dir.read("QTX/qtxexp.jnl"), c.journal) << c.label;
    EXPECT_TRUE(dir.exists("QTX/daily.run")) << c.label;
  }
}
