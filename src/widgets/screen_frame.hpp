#pragma once
// The screen frame shared by the editor and the installer: row 1 is the top
// line (key hints and, in the editor's full mode, the active vendor), rows
// 2 to 24 the desktop, row 25 the bottom line (key hints or the focused
// field's prompt). Also the colour scheme, the title screen, the error beep,
// the red error box and the "Wait" window shown while a file is sorted.
//
// What differs between the programs is a FrameMode, not a copy of the
// routines: the installer's top line carries no hints and no vendor, and
// its error box sounds no beep.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/screen.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace widgets {

// Attr(F, B) = F + 16 * B.
constexpr int Attr(int F, int B) { return F + 16 * B; }

// The colours of forms, fields and the help window.
inline constexpr int IOSCR_COL = 0x1F;   // form box background
inline constexpr int IOTIT_COL = 0x1E;   // form box title
inline constexpr int IOFLD_COL = 0x30;   // field without the focus
inline constexpr int IOAFLD_COL = 0x4F;  // field with the focus
inline constexpr int GRAY_COL = 0x19;    // inactive field
inline constexpr int HELP_BORD = 0x5F;
inline constexpr int HELP_BODY = 0x5E;
inline constexpr int HELP_ICON = 0x5B;
inline constexpr int HELP_TITL = 0x5D;

// The text of an error box: up to 20 lines of up to 80 characters (msg[0]
// is the first line), the count of lines used and the title.
struct messagerec {
  static constexpr std::size_t kMaxLines = 20;
  static constexpr std::size_t kLineLength = 80;

  std::array<std::string, kMaxLines> msg;
  int max = 0;
  std::string title;

  // A record of these lines (beyond 20 dropped, each cut to 80).
  static messagerec of(std::string_view title, const std::vector<std::string>& lines);
};

struct FrameMode {
  // The active vendor shown on the top line; none in single-catalogue mode
  // and in the installer. The program state owns the text.
  const std::string* activevendor = nullptr;
  // The standard top line carries "~F1~-Help" (the installer's is blank).
  bool top_hints = true;
  // The error box sounds the two-tone beep (the installer's does not).
  bool error_beep = true;

  static FrameMode editor_full(const std::string& activevendor) { return {&activevendor, true, true}; }
  static FrameMode editor_single() { return {nullptr, true, true}; }
  static FrameMode installer() { return {nullptr, false, false}; }
};

class Frame {
 public:
  static constexpr tui::Attr kLineColour = 0x70;  // top and bottom lines
  static constexpr tui::Attr kHotColour = 0x74;   // tilde-marked hint letters
  static constexpr tui::Attr kDesktopColour = 0x71;
  static constexpr std::uint8_t kDesktopChar = 176;  // light shade

  Frame(tui::Ui& ui, FrameMode mode) : ui_(ui), mode_(mode) {}

  tui::Ui& ui() { return ui_; }
  const FrameMode& mode() const { return mode_; }

  void ClearTop();
  void ClearBottom();
  // The hint text from column 2 of row 1, tilde pairs in red; then, with an
  // active vendor, a bar at column 64, "Vendor:" at 65 and the vendor code
  // upper-cased at 73.
  void TopHelp(std::string_view text);
  void TopNormal();
  void BottomHelp(std::string_view text);
  void ClearDesktop();
  // Keep the whole screen while help covers it, and bring it back.
  void SaveHelps();
  void RestoreHelps();
  // Installs the colour scheme into the toolkit.
  void SetColors();
  // The title screen; waits for a key or a click.
  void banner(bool single_catalogue, std::string_view version);
  void Err_beep();
  // The red error box; waits until it is dismissed.
  void ErrorMsg(messagerec R);
  // The "Wait" window while a file is sorted, and its removal.
  void startsort();
  void endsort();

 private:
  void write_hints(int y, std::string_view text);

  tui::Ui& ui_;
  FrameMode mode_;
  std::optional<tui::Screen::Saved> scr_;
  int scr_cursor_x_ = 1, scr_cursor_y_ = 1;
  tui::CursorShape scr_cursor_shape_ = tui::CursorShape::Hidden;
  std::optional<tui::Window> Mwin_;
};

}  // namespace widgets
