#include "platform/run_program.hpp"

#include <cstdio>
#include <exception>

#include "platform/io_faults.hpp"
#include "platform/command_line.hpp"
#include "platform/dos_path.hpp"
#include "platform/fatal_error.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

int run_program(int argc, char** argv, const std::function<int(int, char**)>& body) {
  // End-to-end crash tests end a real program at a chosen file step.
  io_faults::plan_from_environment();
  try {
    return body(argc, argv);
  } catch (const FatalError& e) {
    report_error(argc > 0 && argv[0] != nullptr ? base_name_without_extension(argv[0]) : "program", e.what());
    return e.status();
  } catch (const RuntimeError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.report().c_str());
    return e.code();
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "Internal error: %s\n", e.what());
    return 255;
  } catch (...) {
    // Anything else would end in std::terminate, skipping the destructors
    // that restore the terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "Internal error: unknown exception\n");
    return 255;
  }
}

}  // namespace platform
