#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/run_program.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"
#include "viewer/telshow.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int count, char** values) {
    std::vector<std::string_view> args(values + (count > 0 ? 1 : 0), values + count);
    viewer::FdSink sink(STDOUT_FILENO, "standard output");
    viewer::Output out(sink);
    viewer::TerminalKeyWait keys;
    return viewer::telshow(args, out, keys);
  });
}
