// The installer's screens in sequence against a scripted terminal: the
// frame they stand in, and the control-file forms as the installer's
// variants of the editor's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "installer/install_run.hpp"
#include "support/scoped_env.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using testsupport::ScopedEnv;
using testsupport::TempDir;

class InstallScreens : public ::testing::Test {
 protected:
  InstallScreens()
      : ui(term), drive_a("KORV_DRIVE_A", dir.file("a")), drive_c("KORV_DRIVE_C", dir.file("c")) {
    dir.write("a/qtx.zip", "archive");
    dir.write("c/.keep", "");
  }

  // Runs the screens; nullopt when the script ran dry on a screen.
  std::optional<bool> run(const std::vector<tui::Event>& events) {
    term.add(events);
    bool done = false;
    if (!testsupport::runs_to_end([&] { done = installer::run_install_screens(st, ui); })) return std::nullopt;
    return done;
  }

  TempDir dir;
  tui::ScriptTerminal term;
  tui::Ui ui;
  ScopedEnv drive_a, drive_c;
  installer::InstallState st;
};

TEST_F(InstallScreens, TheTopLineIsOnlyClearedAndF1DoesNothing) {
  ASSERT_EQ(run({tui::key(keys::kF1)}), std::nullopt);
  const tui::Screen& s = term.last_drawn();
  EXPECT_EQ(s.text(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(s.at(1, 1).attr, 0x70);
  EXPECT_EQ(s.at(40, 1).attr, 0x70);
  EXPECT_EQ(s.text(20, 8, 3), "A:\\") << "still the path form";
  EXPECT_EQ(s.at(20, 8).attr, 0x4F);
  EXPECT_EQ(run({tui::key(keys::kEsc)}), std::optional<bool>(false));
  EXPECT_TRUE(st.aborted);
}

}  // namespace
