#include <gtest/gtest.h>

#include <sys/stat.h>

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

const std::string kShortLine = "\"cut\",\"li\r\n";

class RunJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock(platform::DateTime{2024, 12, 25, 9, 30, 0, 0});
    dir.write("QTX/daily.run", "\"header\"\r\n" + kShortLine);
    dir.write("QTX/trans.seq", "17\r\n");
    dir.write("DB/CP1XXXXX.dbf", qtxexp::template_bytes());
  }
  void TearDown() override { platform::set_clock(std::nullopt); }

  ctlfiles::ExportSettings settings() const {
    return ctlfiles::ExportSettings{"XXXXX", dir.file("QTX") + "/", dir.file("DB") + "/"};
  }
  std::string table() const { return dir.file("DB/CP1XXXXX.dbf"); }

  // Two records stored by an earlier run.
  void store_two() {
    dbase::Table t;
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
  const std::string before = dir.read("DB/CP1XXXXX.dbf");
  {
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
  dir.write("DB/CP1XXXXX.dbf", killed);

  qtxexp::RunJournal next(settings());
  next.recover(out);
  EXPECT_EQ(dir.read("DB/CP1XXXXX.dbf"), before);
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
  EXPECT_TRUE(dir.exists("QTX/daily.run")) << "the day is exported again";
  EXPECT_TRUE(dir.exists("QTX/trans.seq"));
  EXPECT_EQ(out.str(), "Undoing the interrupted run that was appending to " + dir.file("DB/CP1XXXXX") + ".DBF\n");
}

// A committed run is finished however far an earlier finish got: the line
// to set aside is in daily.bad once, after what was there before.
TEST_F(RunJournalTest, ACommittedRunIsFinishedAndSetsItsLinesAsideOnce) {
  const std::string earlier = "an earlier day's line\r\n";
  for (const std::string& bad_now : {earlier, earlier + kShortLine, earlier + "\"cu"}) {
    dir.write("QTX/daily.run", "\"header\"\r\n" + kShortLine);
    dir.write("QTX/trans.seq", "17\r\n");
    dir.write("QTX/daily.bad", earlier);
    qtxexp::RunJournal journal(settings());
    journal.begin_new_table(table());
    journal.mark_committed(1);
    dir.write("QTX/daily.bad", bad_now);  // a finish killed half-way

    qtxexp::RunJournal next(settings());
    next.recover(out);
    EXPECT_EQ(dir.read("QTX/daily.bad"), earlier + kShortLine) << bad_now;
    EXPECT_FALSE(dir.exists("QTX/daily.run"));
    EXPECT_FALSE(dir.exists("QTX/trans.seq"));
    EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
    EXPECT_TRUE(dir.exists("DB/CP1XXXXX.dbf"));
  }
  EXPECT_NE(out.str().find("Finishing the interrupted run that stored its records in " + table() + "\n"),
            std::string::npos);
}

TEST_F(RunJournalTest, ANewSetAsideFileIsTheOwnersAlone) {
  qtxexp::RunJournal journal(settings());
  journal.begin_new_table(table());
  journal.mark_committed(1);
  journal.finish();
  EXPECT_EQ(dir.read("QTX/daily.bad"), kShortLine);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("QTX/daily.bad").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RunJournalTest, ATableMadeForAnUnfinishedRunIsRemoved) {
  qtxexp::RunJournal journal(settings());
  journal.begin_new_table(table());
  qtxexp::RunJournal next(settings());
  next.recover(out);
  EXPECT_FALSE(dir.exists("DB/CP1XXXXX.dbf"));
  EXPECT_TRUE(dir.exists("QTX/daily.run"));
  EXPECT_FALSE(dir.exists("QTX/qtxexp.jnl"));
}

TEST_F(RunJournalTest, AJournalThatIsNotOneIsARuntimeErrorNamingIt) {
  for (const char* text : {"QTX run journal 2\r\nsomething else\r\n",
                           // the earlier format, which consumed daily.txt in place
                           "QTXEXP run journal\r\ncommitted\r\nX.DBF\r\nnew\r\n10\r\n10\r\nabc\r\n"}) {
    dir.write("QTX/qtxexp.jnl", text);
    qtxexp::RunJournal journal(settings());
    try {
      journal.recover(out);
      ADD_FAILURE() << "a damaged journal was taken: " << text;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.code(), 100);
      EXPECT_EQ(e.file(), settings().xtrn_path + "qtxexp.jnl");
    }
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
      EXPECT_EQ(dir.read("QTX/qtxexp.jnl"), journal) << c.label;
    }
}

// The ledger's length is noted as the run begins: undoing the run cuts off
// the lines it appended; finishing it leaves them; a journal without the
// note (a run that kept no ledger) leaves the ledger alone.
TEST_F(RunJournalTest, AnUndoneRunCutsItsLedgerLinesOffAndAFinishedOneKeepsThem) {
  const std::string before = "table,run,merchant_id,transactions,total\r\nBA1XXXXX.dbf,2024-11-10,XXXXX,1,1.00\r\n";
  const std::string line = "CP1XXXXX.dbf,2024-12-25 09:30:00,XXXXX,2,3.00\r\n";
  const std::string ledger = dir.file("sales.csv");
  for (const bool commit : {false, true}) {
    dir.write("sales.csv", before);
    dir.write("QTX/daily.run", "\"header\"\r\n");
    {
      qtxexp::RunJournal journal(settings(), ledger);
      journal.begin_new_table(table());
      EXPECT_EQ(journal.ledger_size_before(), before.size());
      dir.write("sales.csv", before + line);  // the run's line
      if (commit) journal.mark_committed(0);
    }
    EXPECT_NE(dir.read("QTX/qtxexp.jnl").find("\r\nledger " + std::to_string(before.size()) + "\r\n"),
              std::string::npos);
    qtxexp::RunJournal next(settings(), ledger);
    next.recover(out);
    EXPECT_EQ(dir.read("sales.csv"), commit ? before + line : before) << (commit ? "committed" : "appending");
  }
  // A journal of a run that kept no ledger.
  dir.write("sales.csv", before + line);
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
  const auto back = qtxexp::parse_run_journal(qtxexp::run_journal_lines(e));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->ledger_size, 77u);
  for (const char* note : {"ledger ", "ledger x", "ledger -1", "ledger 7 8"})
    EXPECT_FALSE(qtxexp::parse_run_journal({"QTXEXP run journal 2", "appending", "X.DBF", "new", note})) << note;
}

}  // namespace
