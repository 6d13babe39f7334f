#include "platform/run_program.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/dos_path.hpp"
#include "platform/failure.hpp"
#include "platform/io_faults.hpp"

namespace platform {

namespace {

int end_with(const Failure& failure, std::string_view started_as) {
  // What the program wrote to standard output comes first.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", failure.report_for(started_as).c_str());
  return failure.exit_code();
}

}  // namespace

int run_program(int argc, char** argv, const std::function<int(int, char**)>& body) {
  // End-to-end crash tests end a real program at a chosen file step.
  io_faults::plan_from_environment();
  const std::string started_as =
      argc > 0 && argv[0] != nullptr ? base_name_without_extension(argv[0]) : std::string("program");
  try {
    return body(argc, argv);
  } catch (const Failure& e) {
    return end_with(e, started_as);
  } catch (const std::exception& e) {
    return end_with(InternalError(e.what()), started_as);
  } catch (...) {
    // Anything else would end in std::terminate, skipping the destructors
    // that restore the terminal.
    return end_with(InternalError("unknown exception"), started_as);
  }
}

}  // namespace platform
