#include "qtxexp_runner.hpp"

#include "support/process.hpp"

namespace qtxtest {

Run run_qtxexp(const std::string& root, const RunOptions& options) {
  testsupport::ProcessOptions o;
  o.env = options.env;
  o.cwd = root;
  o.input_never_ends = true;
  o.file_size_limit = options.file_size_limit;
  o.timeout_ms = 30000;
  std::string program = testsupport::built_program("qtxexp");
  if (!options.wrapper.empty()) {
    o.args.assign(options.wrapper.begin() + 1, options.wrapper.end());
    o.args.push_back(program);
    program = options.wrapper.front();
  }
  const testsupport::ProcessResult r = testsupport::run_process(program, o);
  Run run;
  run.in_time = !r.timed_out;
  run.status = r.exit_code >= 128 ? -1 : r.exit_code;  // ended by a signal
  run.out = r.out;
  run.err = r.err;
  return run;
}

}  // namespace qtxtest
