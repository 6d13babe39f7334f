#include "ctlfiles/fido_ctl.hpp"

#include <vector>

#include "ctlfiles/control_lines.hpp"

namespace ctlfiles {

namespace {
constexpr std::size_t kLines = 6;
std::string file_in(std::string_view dir) { return control_path(dir, kFidoCtlName); }
}  // namespace

FidoCtl load_fido_ctl(std::string_view dir) {
  const std::string file = file_in(dir);
  create_if_missing(file, std::vector<std::string>(kLines));
  std::vector<std::string> lines = read_control_lines(file, kLines);
  FidoCtl v;
  v.fidopath = line_or_empty(lines, 0);
  v.zone = parse_number_line(line_or_empty(lines, 1));
  v.net = parse_number_line(line_or_empty(lines, 2));
  v.node = parse_number_line(line_or_empty(lines, 3));
  v.point = parse_number_line(line_or_empty(lines, 4));
  v.semfile = line_or_empty(lines, 5);
  return v;
}

void save_fido_ctl(std::string_view dir, const FidoCtl& values) {
  // All six lines are written in load order, so a file that lacked its semaphore line gains an
  // empty one.
  save_lines(file_in(dir), {values.fidopath, std::to_string(values.zone),
                            std::to_string(values.net), std::to_string(values.node),
                            std::to_string(values.point), values.semfile});
}

}  // namespace ctlfiles
