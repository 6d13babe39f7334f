// The three control files: defaults of a new file, reading what is there,
// and saving with the path lines normalised.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "ctlfiles/control_lines.hpp"
#include "ctlfiles/fido_ctl.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "ctlfiles/qtxsend_ctl.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace ctlfiles;

// Each test gets a fresh TempDir. root() ends in "/", so the defaults built from it read as root()
// + "QTX/".
class ControlFiles : public ::testing::Test {
 protected:
  std::string root() const { return dir.path() + "/"; }
  // Masking with 0777 keeps only the permission bits, for comparison with 0600. The stat result is
  // not checked: if the file is missing, the zeroed stat gives mode 0.
  mode_t mode_of(const std::string& name) const {
    struct stat st {};
    ::stat(dir.file(name).c_str(), &st);
    return st.st_mode & 0777;
  }
  testsupport::TempDir dir;
};

TEST_F(ControlFiles, MissingQtxCtlIsCreatedWithItsDefaults) {
  QtxCtl v = load_qtx_ctl(root());
  EXPECT_EQ(dir.read("QTX.CTL"), "XXXXX\r\n" + root() + "QTX/\r\n\r\n" + root() +
                                     "DBFILES/\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\r\n");
  EXPECT_EQ(v.mer_id, "XXXXX");
  EXPECT_EQ(v.xtrn_path, root() + "QTX/");
  EXPECT_EQ(v.dbf_path, root() + "DBFILES/");
  EXPECT_EQ(v.msg_path, "C:\\SBBS\\DATA\\MSGS");
}

// A backslash root, with or without its final backslash, gets backslash-ended directories, while a
// slash root gets slash-ended ones.
TEST(ControlDefaults, FollowTheRootsSeparator) {
  struct Case {
    const char* root;
    const char* qtx;
    const char* dbf;
  };
  const Case cases[] = {
      {"C:\\KORAVEN\\", "C:\\KORAVEN\\QTX\\", "C:\\KORAVEN\\DBFILES\\"},
      {"C:\\KORAVEN", "C:\\KORAVEN\\QTX\\", "C:\\KORAVEN\\DBFILES\\"},
      {"/srv/koraven/", "/srv/koraven/QTX/", "/srv/koraven/DBFILES/"},
  };
  for (const Case& c : cases) {
    QtxCtl q = qtx_defaults(c.root);
    EXPECT_EQ(q.xtrn_path, c.qtx) << c.root;
    EXPECT_EQ(q.dbf_path, c.dbf) << c.root;
    EXPECT_EQ(qtxsend_defaults(c.root, Writer::Installer).dbfiles, c.dbf) << c.root;
    // The editor's QTXSEND default is the same DOS path for every root, even "/srv/koraven/"; only
    // the installer's follows the root.
    EXPECT_EQ(qtxsend_defaults(c.root, Writer::Editor).dbfiles, "C:\\KORAVEN\\DBFILES\\") << c.root;
  }
}

// Lines map as: ID, QTX directory, pay-to, DBF directory, sysop, registered-to, message path.
TEST_F(ControlFiles, ExistingQtxCtlIsReadNotRewritten) {
  // Upper-case name as DOS copies it, one line short, and an over-long line.
  const std::string bytes = "ABCDE\r\nQ\\\r\nPay me\r\nD\\\r\nJS\r\n" + std::string(300, 'B') + "\r\n";
  dir.write("qtx.ctl", bytes);
  QtxCtl v = load_qtx_ctl(root());
  EXPECT_EQ(dir.read("qtx.ctl"), bytes);
  EXPECT_FALSE(dir.exists("QTX.CTL"));  // found under its other case, not made anew
  EXPECT_EQ(v.mer_id, "ABCDE");
  EXPECT_EQ(v.pay_to, "Pay me");
  EXPECT_EQ(v.sysop_in, "JS");
  // The 300-byte sixth line is cut to 255 characters.
  EXPECT_EQ(v.reg_to, std::string(255, 'B'));
  EXPECT_EQ(v.msg_path, "");  // the missing seventh line
}

TEST_F(ControlFiles, QtxSaveNormalisesThePathLinesItsWriterShows) {
  QtxCtl v;
  v.mer_id = "ABCDE";
  v.xtrn_path = "C:\\QTX";
  v.pay_to = "Someone";
  v.dbf_path = "";
  v.sysop_in = "ABC";
  v.reg_to = "My BBS";
  v.msg_path = "C:\\SBBS\\DATA\\MSGS";
  save_qtx_ctl(root(), v, Writer::Editor);
  EXPECT_EQ(dir.read("QTX.CTL"),
            "ABCDE\r\nC:\\QTX\\\r\nSomeone\r\n\\\r\nABC\r\nMy BBS\r\nC:\\SBBS\\DATA\\MSGS\\\r\n");

  // The installer's form does not show lines 2 and 4: they go back as read.
  save_qtx_ctl(root(), v, Writer::Installer);
  EXPECT_EQ(dir.read("QTX.CTL"),
            "ABCDE\r\nC:\\QTX\r\nSomeone\r\n\r\nABC\r\nMy BBS\r\nC:\\SBBS\\DATA\\MSGS\\\r\n");

  // Saving an unchanged default file only adds the missing backslash.
  testsupport::TempDir other;
  std::string r = other.path() + "/";
  save_qtx_ctl(r, load_qtx_ctl(r), Writer::Editor);
  EXPECT_EQ(other.read("QTX.CTL"), "XXXXX\r\n" + r + "QTX/\r\n\r\n" + r +
                                       "DBFILES/\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\\\r\n");
}

TEST_F(ControlFiles, ExtraLinesAreIgnoredOnReading) {
  dir.write("QTX.CTL", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
  EXPECT_EQ(load_qtx_ctl(root()).msg_path, "7");
}

TEST_F(ControlFiles, DefaultMerchantIdIsLineOneAndCreatesNothing) {
  // Unlike load_qtx_ctl, a missing file is not created; both a missing and an empty file give "".
  EXPECT_EQ(default_merchant_id(root()), "");
  EXPECT_FALSE(dir.exists("QTX.CTL") || dir.exists("qtx.ctl"));
  dir.write("QTX.CTL", "M1234\r\nrest\r\n");
  EXPECT_EQ(default_merchant_id(root()), "M1234");
  dir.write("QTX.CTL", "");
  EXPECT_EQ(default_merchant_id(root()), "");
}

TEST_F(ControlFiles, QtxSendDefaultsAndOwnerOnlyPermissions) {
  QtxSendCtl v = load_qtxsend_ctl(root(), Writer::Editor);
  // The defaults are six lines, and the sixth is the editor's fixed DBFILES path.
  EXPECT_EQ(dir.read("QTXSEND.CTL"),
            "2\r\n57600\r\nATZ\r\n" + std::string(kDefaultRurPhone) + "\r\n\r\nC:\\KORAVEN\\DBFILES\\\r\n");
  // The file is created readable by its owner alone.
  EXPECT_EQ(mode_of("QTXSEND.CTL"), 0600u);
  EXPECT_EQ(v.initl, "ATZ");
  EXPECT_LE(v.rur.size(), 17u);  // fits the form's field

  // A file someone left readable by all is tightened by the next save.
  ::chmod(dir.file("QTXSEND.CTL").c_str(), 0644);
  v.login = "JOHN DOE SECRET";
  v.dbfiles = "D:\\DBF";
  save_qtxsend_ctl(root(), v, Writer::Editor);
  // Saving over a 0644 file sets the mode back to 0600.
  EXPECT_EQ(mode_of("QTXSEND.CTL"), 0600u);
  EXPECT_EQ(load_qtxsend_ctl(root(), Writer::Editor).login, "JOHN DOE SECRET");
  // The editor's save added the missing backslash to "D:\DBF".
  EXPECT_EQ(load_qtxsend_ctl(root(), Writer::Editor).dbfiles, "D:\\DBF\\");

  // The installer writes line 6 back as read.
  v.dbfiles = "D:\\DBF";
  save_qtxsend_ctl(root(), v, Writer::Installer);
  // The installer wrote the sixth line without a backslash.
  EXPECT_EQ(load_qtxsend_ctl(root(), Writer::Installer).dbfiles, "D:\\DBF");
}

TEST_F(ControlFiles, InstallerQtxSendDefaultIsUnderItsRoot) {
  load_qtxsend_ctl(root(), Writer::Installer);
  // The editor reads the file the installer created, with its root-based path, instead of its own
  // default.
  EXPECT_EQ(load_qtxsend_ctl(root(), Writer::Editor).dbfiles, root() + "DBFILES/");
}

TEST_F(ControlFiles, NewFidoCtlIsSixEmptyLinesReadingAsZeros) {
  FidoCtl v = load_fido_ctl(root());
  EXPECT_EQ(dir.read("FIDO.CTL"), "\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(v.fidopath, "");
  // Every one of the four numbers comes from an empty line and reads as 0.
  EXPECT_EQ(v.zone + v.net + v.node + v.point, 0);
  EXPECT_EQ(v.semfile, "");
}

// The missing lines read as 0 and "". Save writes all six lines, the negative point as "-5" and an
// empty sixth line.
TEST_F(ControlFiles, FidoReadsFiveLineFilesAndSavesAllSix) {
  dir.write("FIDO.CTL", "C:\\FIDO\\\r\n1\r\n261\r\n38\r\n");  // line 5 and 6 missing
  FidoCtl v = load_fido_ctl(root());
  EXPECT_EQ(v.fidopath, "C:\\FIDO\\");
  EXPECT_EQ(v.zone, 1);
  EXPECT_EQ(v.net, 261);
  EXPECT_EQ(v.node, 38);
  EXPECT_EQ(v.point, 0);
  EXPECT_EQ(v.semfile, "");
  v.point = -5;
  save_fido_ctl(root(), v);
  EXPECT_EQ(dir.read("FIDO.CTL"), "C:\\FIDO\\\r\n1\r\n261\r\n38\r\n-5\r\n\r\n");
}

// A line may have blanks or tabs around one decimal number with an optional sign and leading
// zeros, in the range -32768 to 32767; anything else reads as 0, such as "32768", "0x10" or "1 2".
TEST(FidoNumbers, BadOrOutOfRangeLinesReadAsZero) {
  struct Case {
    const char* line;
    int value;
  };
  const Case cases[] = {
      {"", 0},          {"0", 0},          {"1", 1},           {"-1", -1},
      {"32767", 32767}, {"-32768", -32768}, {"32768", 0},       {"-32769", 0},
      {"99999", 0},     {"  12 ", 12},     {"\t7\t", 7},       {"+3", 3},
      {"12abc", 0},     {"abc", 0},        {"-", 0},           {"+", 0},
      {"1 2", 0},       {"0x10", 0},       {"--1", 0},         {"+-1", 0},
      {"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_number_line(c.line), c.value) << '"' << c.line << '"';
}

TEST_F(ControlFiles, FidoGarbageNeverEndsTheProgram) {
  // An eleven-digit number, control bytes, letters and "-0" each read as 0 without throwing; the
  // 1000-byte last line is cut to 255.
  dir.write("FIDO.CTL", std::string("path\r\n99999999999\r\n\x01\xFF\r\nabc\r\n-0\r\n") +
                            std::string(1000, 'S') + "\r\n");
  FidoCtl v;
  ASSERT_NO_THROW(v = load_fido_ctl(root()));
  EXPECT_EQ(v.zone, 0);
  EXPECT_EQ(v.net, 0);
  EXPECT_EQ(v.node, 0);
  EXPECT_EQ(v.point, 0);
  EXPECT_EQ(v.semfile, std::string(255, 'S'));
}

// KORV_DRIVE_C maps drive C: to the temp directory, so the file is created there while the paths
// it holds stay in DOS form under "C:\". The variable is unset right after, before any check can
// fail and skip it.
TEST_F(ControlFiles, DosStylePathsMapThroughTheDrive) {
  ::setenv("KORV_DRIVE_C", dir.path().c_str(), 1);
  load_qtx_ctl("C:\\");
  ::unsetenv("KORV_DRIVE_C");
  EXPECT_EQ(dir.read("QTX.CTL"),
            "XXXXX\r\nC:\\QTX\\\r\n\r\nC:\\DBFILES\\\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\r\n");
}

}  // namespace
