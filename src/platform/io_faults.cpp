#include "platform/io_faults.hpp"

#include <cerrno>

namespace platform::io_faults {

namespace {
struct Plan {
  int writes_left = -1;
  int err = 0;
};
Plan& plan() {
  static Plan p;
  return p;
}
}  // namespace

void fail_write_after(int writes_ok, int err) { plan() = Plan{writes_ok, err}; }
void clear() { plan() = Plan{}; }

bool next_write_fails() {
  Plan& p = plan();
  if (p.writes_left < 0) return false;
  if (p.writes_left == 0) {
    errno = p.err;
    return true;
  }
  --p.writes_left;
  return false;
}

}  // namespace platform::io_faults
