#pragma once
// A vendor's shipper and payment files in a temporary folder, with the help
// file and an editor state bound to them, and the forms run on them.
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "editor/editor_state.hpp"
#include "screen/editor/editor_fixture.hpp"
#include "screens/record_screen.hpp"
#include "support/record_form_run.hpp"
#include "support/recording_terminal.hpp"
#include "support/temp_dir.hpp"

namespace shippaytest {

// The title of help topic n (topics are the help file's lines, from 1).
inline std::string help_title(int topic) {
  const std::string file = edtest::DataRoot::help_file();
  std::size_t at = 0;
  for (int line = 1; line < topic; ++line) at = file.find('\n', at) + 1;
  return file.substr(at, file.find("~~", at) - at);
}

class Vendor {
 public:
  Vendor() {
    dir.write("korv_ed.hlp", edtest::DataRoot::help_file());
    dir.write("koraven.shp", "");
    dir.write("koraven.pay", "");
    st.korvdir = dir.path() + "/";
    st.activevendor = "ACME";
    st.files.shipfile = dir.file("koraven.shp");
    st.files.payfile = dir.file("koraven.pay");
  }

  std::string ship_bytes() const { return dir.read("koraven.shp"); }
  std::string pay_bytes() const { return dir.read("koraven.pay"); }
  catalogue::shippers shipper_at(std::size_t n) const {
    return catalogue::shippers::decode(ship_bytes().substr(n * catalogue::kShipperSize, catalogue::kShipperSize));
  }
  catalogue::paymethods paymethod_at(std::size_t n) const {
    return catalogue::paymethods::decode(pay_bytes().substr(n * catalogue::kPaymethodSize, catalogue::kPaymethodSize));
  }

  testsupport::TempDir dir;
  editor::EditorState st;
};

// The shipper or the payment-method form on one record of the vendor's file
// (`file`, opened with `open`).
class RecordForm : public testing::Test {
 protected:
  template <class R>
  RecordForm(const screens::RecordScreen<R>& screen, testsupport::RecordFormRun::Open open, const std::string& file)
      : run{v.st, screen, open, v.dir.file(file)} {}

  // The form on record `position`; false when the script ran dry first.
  bool edit(int position, const std::vector<tui::Event>& events) { return run.edit(position, events); }

  Vendor v;
  testsupport::RecordFormRun run;
  testsupport::RecordingTerminal& term = run.term;
};

}  // namespace shippaytest
