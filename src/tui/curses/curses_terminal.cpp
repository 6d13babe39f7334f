#include "tui/curses/curses_terminal.hpp"

#include <curses.h>
#include <term.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

// term.h defines these as macros naming terminfo capabilities.
#undef lines
#undef columns

#include "platform/failure.hpp"
#include "platform/runtime_error.hpp"
#include "platform/cp437.hpp"
#include "tui/curses/emergency_restore.hpp"
#include "tui/curses/glyph_fallback.hpp"
#include "tui/curses/pc_colours.hpp"
#include "tui/curses/resize_signal.hpp"
#include "tui/curses/terminal_settings.hpp"

namespace tui {

namespace {

constexpr int kCtrlL = 12;

std::uint64_t monotonic_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

enum class ColourMode { None, Eight, Sixteen };

std::string capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// The screen needs a terminal that places the cursor anywhere; a type that
// cannot (dumb) or that the terminfo database does not know would leave a
// blank or garbled screen, so the program says so and ends instead.
void refuse_unusable_terminal() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    throw platform::Failure("TERM is not set; set it to your terminal's type (for example TERM=xterm-256color)", 1);
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK)
    throw platform::Failure(std::string("unknown terminal type \"") + term +
                                "\" (TERM); set TERM to your terminal's type (for example xterm-256color)",
                            1);
  const bool addressable = !capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable)
    throw platform::Failure(std::string("the terminal type \"") + term +
                                "\" (TERM) cannot place the cursor; run the program in a full-screen "
                                "terminal and set TERM to its type (for example xterm-256color)",
                            1);
}

void write_tty(const std::string& bytes) {
  std::fflush(stdout);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* screen = nullptr;
  ColourMode colours = ColourMode::None;
  std::vector<bool> pair_ready = std::vector<bool>(257, false);
  // The terminal's own capabilities for the cursor's shape (Ss with a
  // DECSCUSR number, Se back to the user's); empty when it has none.
  std::string set_shape, reset_shape;
  int esc_delay = kDefaultEscDelayMs;
  CursorShape shape = CursorShape::Hidden;
  bool shape_valid = false;
  // Cached per byte: the wide character to draw (0: use the fallback).
  std::vector<wchar_t> glyph = std::vector<wchar_t>(256, 0);
};

CursesTerminal::CursesTerminal() : impl_(std::make_unique<Impl>()) {
  if (!::isatty(STDIN_FILENO)) throw platform::RuntimeError(ENOTTY, "standard input", "Not a terminal");
  if (!::isatty(STDOUT_FILENO)) throw platform::RuntimeError(ENOTTY, "standard output", "Not a terminal");

  refuse_unusable_terminal();

  // Only the character type: number formatting must not follow the locale.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  if (utf8_) {
    for (int b = 0; b < 256; ++b) {
      wchar_t wc = static_cast<wchar_t>(platform::cp437_to_unicode(static_cast<unsigned char>(b)));
      // A glyph the locale counts as zero or two columns would shift the row.
      impl_->glyph[static_cast<std::size_t>(b)] = ::wcwidth(wc) == 1 ? wc : 0;
    }
  }

  // Before ncurses changes the line settings: the signal handler restores these.
  emergency::remember_line_settings(STDIN_FILENO);
  // Ours before newterm, so ncurses keeps its own SIGWINCH handler out.
  resize_fd_ = resize_signal::install();
  impl_->screen = newterm(nullptr, stdout, stdin);
  if (impl_->screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw platform::RuntimeError(ENOTTY, term != nullptr ? term : "TERM",
                                 "Unknown terminal type");
  }
  set_term(impl_->screen);
  impl_->esc_delay = escape_delay_ms(std::getenv("ESCDELAY"));
  set_escdelay(impl_->esc_delay);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  leaveok(stdscr, FALSE);

  if (has_colors() && !colours_refused(std::getenv("NO_COLOR"))) {
    start_color();
    impl_->colours = (COLORS >= 16 && COLOR_PAIRS > 256) ? ColourMode::Sixteen : ColourMode::Eight;
  }

  // Button presses and releases as they happen: clicks are counted here.
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);

  impl_->set_shape = capability("Ss");
  impl_->reset_shape = capability("Se");
  std::string undo = capability("sgr0") + capability("cnorm") + capability("rmcup");
  std::string mouse = capability("kmous");
  if (!mouse.empty()) undo += "\033[?1000l\033[?1002l\033[?1006l";
  undo += impl_->reset_shape;
  emergency::arm(undo);

  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  too_small_ = rows < Screen::kHeight || cols < Screen::kWidth;
  if (too_small_) show_size_notice();
}

CursesTerminal::~CursesTerminal() {
  if (!impl_->set_shape.empty()) write_tty(impl_->reset_shape);
  curs_set(1);
  endwin();
  emergency::disarm();
  resize_signal::uninstall();
  delscreen(impl_->screen);
}

int CursesTerminal::colour_pair(int fore, int back) {
  if (impl_->colours == ColourMode::None) return 0;
  int pair = 0, f = 0, b = 0;
  if (impl_->colours == ColourMode::Sixteen) {
    pair = 1 + fore + 16 * back;
    f = ansi_of_pc_colour(fore);
    b = ansi_of_pc_colour(back);
  } else {
    pair = 1 + (fore & 7) + 8 * (back & 7);
    f = ansi_of_pc_colour(fore & 7);
    b = ansi_of_pc_colour(back & 7);
    if (pair >= COLOR_PAIRS) return 0;  // the last pair of a 64-pair terminal
  }
  if (!impl_->pair_ready[static_cast<std::size_t>(pair)]) {
    init_pair(static_cast<short>(pair), static_cast<short>(f), static_cast<short>(b));
    impl_->pair_ready[static_cast<std::size_t>(pair)] = true;
  }
  return pair;
}

void CursesTerminal::put_cell(int x, int y, const Cell& cell) {
  int fore = cell.attr & 0x0F;
  int back = (cell.attr >> 4) & 0x0F;
  attr_t attrs = A_NORMAL;
  if (impl_->colours == ColourMode::Eight && fore >= 8) attrs |= A_BOLD;
  if (impl_->colours == ColourMode::None) {
    const MonoLook look = mono_look(cell.attr);
    if (look.reverse) attrs |= A_REVERSE;
    if (look.bold) attrs |= A_BOLD;
    if (look.dim) attrs |= A_DIM;
    if (look.underline) attrs |= A_UNDERLINE;
  }
  short pair = static_cast<short>(colour_pair(fore, back));

  cchar_t cc{};
  wchar_t wc = impl_->glyph[cell.ch];
  if (wc != 0) {
    wchar_t text[2] = {wc, L'\0'};
    setcchar(&cc, text, attrs, pair, nullptr);
  } else {
    FallbackGlyph g = fallback_glyph(cell.ch);
    if (g.line_drawing) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t acs_attrs = 0;
      short acs_pair = 0;
      getcchar(NCURSES_WACS(g.ch), text, &acs_attrs, &acs_pair, nullptr);
      setcchar(&cc, text, attrs | acs_attrs, pair, nullptr);
    } else {
      wchar_t text[2] = {static_cast<wchar_t>(static_cast<unsigned char>(g.ch)), L'\0'};
      setcchar(&cc, text, attrs, pair, nullptr);
    }
  }
  // The bottom right cell cannot take the cursor past it; ncurses still
  // places the character and reports an error we have no use for.
  mvwadd_wch(stdscr, y - 1, x - 1, &cc);
}

void CursesTerminal::place_cursor(const Screen& screen) {
  CursorShape shape = screen.cursor_shape();
  if (!Screen::inside(screen.cursor_x(), screen.cursor_y())) shape = CursorShape::Hidden;
  if (!impl_->shape_valid || shape != impl_->shape) {
    // Normal visibility only: the "very visible" mode is a blink setting
    // that tmux and screen do not pair with showing a hidden cursor.
    curs_set(shape == CursorShape::Hidden ? 0 : 1);
    if (!impl_->set_shape.empty() && shape != CursorShape::Hidden) {
      // Steady underline for typing over, steady block for inserting.
      write_tty(tiparm(impl_->set_shape.c_str(), shape == CursorShape::Underline ? 4 : 2));
    }
    impl_->shape = shape;
    impl_->shape_valid = true;
  }
  if (shape != CursorShape::Hidden) wmove(stdscr, screen.cursor_y() - 1, screen.cursor_x() - 1);
}

void CursesTerminal::draw(const Screen& screen) {
  if (too_small_) {
    shown_ = screen;
    shown_valid_ = false;
    return;
  }
  for (int y = 1; y <= Screen::kHeight; ++y)
    for (int x = 1; x <= Screen::kWidth; ++x)
      if (!shown_valid_ || !(screen.at(x, y) == shown_.at(x, y))) put_cell(x, y, screen.at(x, y));
  place_cursor(screen);
  shown_ = screen;
  shown_valid_ = true;
  wrefresh(stdscr);
}

void CursesTerminal::show_size_notice() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  werase(stdscr);
  attr_t none = A_NORMAL;
  wattr_set(stdscr, none, 0, nullptr);
  std::string lines[] = {
      "The terminal is too small.",
      "Please enlarge it to at least 80 x 25",
      "(now " + std::to_string(cols) + " x " + std::to_string(rows) + ").",
  };
  int top = rows / 2 - 1;
  if (top < 0) top = 0;
  for (int i = 0; i < 3; ++i) {
    int len = static_cast<int>(lines[i].size());
    int left = cols > len ? (cols - len) / 2 : 0;
    mvwaddnstr(stdscr, top + i, left, lines[i].c_str(), cols);
  }
  curs_set(0);
  impl_->shape_valid = false;
  wrefresh(stdscr);
}

void CursesTerminal::on_resize(const Screen& screen) {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  bool small = rows < Screen::kHeight || cols < Screen::kWidth;
  too_small_ = small;
  shown_valid_ = false;
  if (small) {
    show_size_notice();
    return;
  }
  werase(stdscr);
  clearok(stdscr, TRUE);
  draw(screen);
}

void CursesTerminal::repaint(const Screen& screen) {
  if (too_small_) {
    show_size_notice();
    return;
  }
  // Whatever else wrote to the terminal (a broadcast message) goes: the
  // terminal is cleared and every cell sent again.
  clearok(curscr, TRUE);
  shown_valid_ = false;
  impl_->shape_valid = false;
  draw(screen);
}

bool CursesTerminal::monochrome() const { return impl_->colours == ColourMode::None; }

void CursesTerminal::read_mouse(std::uint64_t now) {
  MEVENT me{};
  while (getmouse(&me) == OK) {
    int x = me.x + 1, y = me.y + 1;
    if (me.bstate & BUTTON1_PRESSED) decoder_.feed_mouse(MouseAction::Press, x, y, now);
    if (me.bstate & BUTTON1_RELEASED) decoder_.feed_mouse(MouseAction::Release, x, y, now);
    if (me.bstate & BUTTON4_PRESSED) decoder_.feed_mouse(MouseAction::WheelUp, x, y, now);
    if (me.bstate & BUTTON5_PRESSED) decoder_.feed_mouse(MouseAction::WheelDown, x, y, now);
  }
}

bool CursesTerminal::drain_input() {
  // ncurses reads a byte at a time and may hold bytes of a sequence it
  // could not match, so it is asked until it has nothing left.
  bool any = false;
  wtimeout(stdscr, 0);
  for (;;) {
    wint_t ch = 0;
    int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) return any;
    any = true;
    std::uint64_t now = monotonic_ms();
    if (rc == KEY_CODE_YES) {
      if (ch == KEY_MOUSE) {
        read_mouse(now);
      } else if (ch != KEY_RESIZE) {
        const char* name = keyname(static_cast<int>(ch));
        decoder_.feed_key(static_cast<int>(ch), name != nullptr ? name : "", now);
      }
    } else {
      decoder_.feed_char(static_cast<char32_t>(ch), now);
    }
  }
}

bool CursesTerminal::next_event(const Screen& screen, int timeout_ms, Event& event) {
  draw(screen);
  const bool forever = timeout_ms < 0;
  const std::uint64_t deadline = monotonic_ms() + static_cast<std::uint64_t>(forever ? 0 : timeout_ms);
  int idle_wakeups = 0;
  for (;;) {
    bool got_input = drain_input();
    for (int n = decoder_.take_refusals(); n > 0; --n) ::beep();
    while (std::optional<Event> e = decoder_.take()) {
      // Input typed at the size notice, which hides the screen, is not meant.
      if (too_small_) continue;
      if (e->is_key(kCtrlL)) {
        repaint(screen);
        continue;
      }
      event = *e;
      return true;
    }
    if (resize_signal::take()) {
      winsize ws{};
      if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
      on_resize(screen);
      continue;
    }

    int wait = -1;
    if (decoder_.in_sequence()) {
      wait = decoder_.lone_escape() ? 0 : impl_->esc_delay;
    } else if (!forever) {
      std::uint64_t now = monotonic_ms();
      if (now >= deadline) return false;
      wait = static_cast<int>(deadline - now);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {resize_fd_, POLLIN, 0}};
    int ready = ::poll(fds, resize_fd_ >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno != EINTR) emergency::hang_up();
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) emergency::hang_up();
    if (ready == 0) {
      if (decoder_.in_sequence()) decoder_.feed_pause(monotonic_ms());
      continue;
    }
    // Readable, yet ncurses got nothing twice running: the end of the input.
    if ((fds[0].revents & POLLIN) && !got_input) {
      if (++idle_wakeups > 2) emergency::hang_up();
    } else {
      idle_wakeups = 0;
    }
  }
}

Event CursesTerminal::read_event(const Screen& screen) {
  Event e;
  next_event(screen, -1, e);
  return e;
}

bool CursesTerminal::poll_event(const Screen& screen, int timeout_ms, Event& event) {
  return next_event(screen, timeout_ms < 0 ? 0 : timeout_ms, event);
}

void CursesTerminal::beep(int, int) { ::beep(); }

void CursesTerminal::sleep_ms(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CursesTerminal::run_outside(const std::function<void()>& outside) {
  if (!impl_->set_shape.empty()) write_tty(impl_->reset_shape);
  def_prog_mode();
  endwin();
  // Taken over again however `outside` ends, the run-time error included.
  struct TakeBack {
    CursesTerminal& t;
    ~TakeBack() {
      reset_prog_mode();
      t.impl_->shape_valid = false;
      resize_signal::take();
      winsize ws{};
      if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
      clearok(stdscr, TRUE);
      t.on_resize(t.shown_);
    }
  } take_back{*this};
  std::fflush(stdout);
  outside();
  std::fflush(stdout);
}

std::unique_ptr<Terminal> open_terminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace tui
