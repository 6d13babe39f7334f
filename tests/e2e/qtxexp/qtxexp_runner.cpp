/*
 * Starts the built qtxexp in a data root and collects its result. run_qtxexp runs it to completion
 * through testsupport::run_process, with a 30-second deadline and an input pipe that never ends,
 * optionally behind a wrapper program. It then strips host paths from standard error with
 * without_linux_paths. start_qtxexp instead forks the program in the background with its output
 * going to a log, and wait_for reaps it.
 */
#include "qtxexp_runner.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/process.hpp"

namespace qtxtest {

Run run_qtxexp(const std::string& root, const RunOptions& options) {
  testsupport::ProcessOptions o;
  o.env = options.env;
  o.cwd = options.cwd.empty() ? root : options.cwd;
  o.input_never_ends = true;
  o.file_size_limit = options.file_size_limit;
  o.timeout_ms = 30000;
  std::string program = testsupport::built_program("qtxexp");
  // With a wrapper, the wrapper's first word becomes the program and qtxexp's path follows its
  // other words. For example, {"/usr/bin/prlimit", "--fsize=200000"} runs prlimit --fsize=200000
  // <qtxexp> <args>.
  if (!options.wrapper.empty()) {
    o.args.assign(options.wrapper.begin() + 1, options.wrapper.end());
    o.args.push_back(program);
    program = options.wrapper.front();
  }
  o.args.insert(o.args.end(), options.args.begin(), options.args.end());
  const testsupport::ProcessResult r = testsupport::run_process(program, o);
  Run run;
  run.in_time = !r.timed_out;
  run.status = r.exit_code >= 128 ? -1 : r.exit_code;  // ended by a signal
  run.out = r.out;
  run.err_as_shown = r.err;
  run.err = without_linux_paths(r.err, root);
  return run;
}

std::string without_linux_paths(std::string text, const std::string& root) {
  // For " (" the closing parenthesis is erased with the path; for ", " it stays, because it closes
  // the DOS part. With root /r, "(X (/r/x))" becomes "(X)" and "(X, /r/x)" becomes "(X)". The
  // search resumes at the erase point, where the following text has moved up.
  for (const std::string lead : {" (", ", "}) {
    const std::string start = lead + root + "/";
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
      const std::size_t close = text.find(')', at + start.size());
      if (close == std::string::npos) break;
      text.erase(at, close - at + (lead == " (" ? 1 : 0));
    }
  }
  return text;
}

pid_t start_qtxexp(const std::string& root, const std::vector<testsupport::EnvChange>& env, const std::string& log) {
  // The argument and environment arrays are built before fork, so the child only duplicates
  // descriptors, starts a session, changes folder and calls execve.
  const testsupport::ExecArgs exec(testsupport::built_program("qtxexp"), {}, env);
  // O_CLOEXEC closes these original descriptors at execve, while the copies dup2 makes on 0, 1 and
  // 2 lack the flag and stay open for qtxexp.
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (out < 0 || in < 0) throw std::runtime_error("cannot open " + log);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::setsid();
    // Exit 126 means the root could not be entered; exit 127 means execve failed.
    if (::chdir(root.c_str()) != 0) ::_exit(126);
    ::execve(exec.program(), exec.argv(), exec.envp());
    ::_exit(127);
  }
  ::close(out);
  ::close(in);
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  // waitpid is retried whenever a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return testsupport::exit_code_of_status(status);
}

}  // namespace qtxtest
