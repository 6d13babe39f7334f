#include "viewer/telshow.hpp"

#include "viewer/code_printer.hpp"

namespace viewer {

int telshow(const std::vector<std::string_view>& args, Output& out, KeyWait& keys, const PrintfileSeams& seams) {
  if (args.empty()) {
    out.write("Usage: TELSHOW {filename.msg}");
    out.write(kLineEnd);
    out.flush();
    return kUsage;
  }
  // The caller's terminal is taken to understand ANSI and colour, whatever
  // it is: every code becomes its ANSI sequence.
  CodePrinter printer(out, keys);
  bool shown = printfile(args.front(), printer, out, seams);
  printer.code('n');
  out.flush();
  return shown ? kShown : kNotShown;
}

}  // namespace viewer
