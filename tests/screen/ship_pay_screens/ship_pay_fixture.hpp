#pragma once
// A vendor's shipper and payment files in a temporary folder, with the help
// file, an editor state bound to them and a terminal that keeps every
// screen it was asked for an event on.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "platform/record_file.hpp"
#include "screens/record_screen.hpp"
#include "editor/editor_state.hpp"
#include "screen/editor/editor_fixture.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace shippaytest {

inline catalogue::shippers shipper(const std::string& method, float pricea = 0, float weighta = 1,
                                   float priceb = 0, float weightb = 1) {
  catalogue::shippers s = catalogue::new_shipper();
  s.method = method;
  s.pricea = pricea;
  s.weighta = weighta;
  s.priceb = priceb;
  s.weightb = weightb;
  return s;
}

inline catalogue::paymethods paymethod(const std::string& name, const std::string& cardfmt = "",
                                       std::int16_t clearbd = 0) {
  catalogue::paymethods p = catalogue::new_paymethod(name);
  p.cardfmt = cardfmt;
  p.clearbd = clearbd;
  return p;
}

// Records named "<prefix> 1" to "<prefix> n".
inline std::string numbered_shippers(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += shipper("Shipper " + std::to_string(i)).encode();
  return bytes;
}
inline std::string numbered_paymethods(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += paymethod("Pay " + std::to_string(i)).encode();
  return bytes;
}

inline std::vector<tui::Event> operator+(std::vector<tui::Event> a, const std::vector<tui::Event>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::vector<tui::Event> repeat(int key_code, int times) {
  return std::vector<tui::Event>(static_cast<std::size_t>(times), tui::key(key_code));
}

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

// A shipper or payment form run on one record of its file, on a scripted
// terminal.
class FormRun {
 public:
  using Open = platform::RecordFile (*)(std::string_view);

  template <class R>
  FormRun(Vendor& v, const screens::RecordScreen<R>& screen, Open open, const std::string& file)
      : v_(v),
        form_([&screen](editor::EditorState& st, tui::Ui& screen_ui, platform::RecordFile& f, int position) {
          screens::edit_record(screen, st, screen_ui, f, position);
        }),
        open_(open),
        file_(file) {}

  // The form on record `position`; false when the script ran dry first.
  bool edit(int position, const std::vector<tui::Event>& events) {
    term.waited_on.clear();
    term.add(events);
    platform::RecordFile file = open_(file_);
    if (!testsupport::runs_to_end([&] { form_(v_.st, ui, file, position); })) return false;
    file.close();
    return true;
  }

  edtest::RecordingTerminal term;
  tui::Ui ui{term};

 private:
  Vendor& v_;
  std::function<void(editor::EditorState&, tui::Ui&, platform::RecordFile&, int)> form_;
  Open open_;
  std::string file_;
};

// The last screen that showed `text`, or nullptr.
inline const tui::Screen* screen_with(const edtest::RecordingTerminal& term, const std::string& text) {
  for (auto it = term.waited_on.rbegin(); it != term.waited_on.rend(); ++it)
    for (int y = 1; y <= tui::Screen::kHeight; ++y)
      if (it->row(y).find(text) != std::string::npos) return &*it;
  return nullptr;
}

}  // namespace shippaytest
