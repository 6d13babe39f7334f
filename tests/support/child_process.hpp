#pragma once
// Runs part of a test in a forked child, for crash tests: the child may end
// itself at a chosen file step (platform/io_faults.hpp) as a kill would, and
// the test then looks at what it left on disk.
#include <functional>
#include <type_traits>

namespace testsupport {

// The exit status of a child that ran `body`: what `body` returned (0 when
// it returns nothing), the status the child ended itself with, or -1 when a
// signal ended it.
int child_exit_status(const std::function<int()>& body);

template <typename Body>
int run_in_child(Body body) {
  return child_exit_status([&]() -> int {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return 0;
    } else {
      return body();
    }
  });
}

}  // namespace testsupport
