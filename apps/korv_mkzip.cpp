// Build tool: writes a zip archive of the distribution.
//   korv_mkzip ARCHIVE NAME=FILE...   (NAME as stored, FILE read from disk)
#include <cstdio>
#include <string>
#include <vector>

#include "installer/zip_writer.hpp"
#include "platform/files.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int argc, char** argv) {
    if (argc < 2) {
      std::fprintf(stderr, "usage: korv_mkzip ARCHIVE NAME=FILE...\n");
      return 2;
    }
    std::vector<installer::ZipEntry> entries;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      const std::size_t eq = arg.find('=');
      if (eq == std::string::npos || eq == 0) {
        std::fprintf(stderr, "korv_mkzip: not NAME=FILE: %s\n", arg.c_str());
        return 2;
      }
      entries.push_back({arg.substr(0, eq), platform::read_file(arg.substr(eq + 1))});
    }
    installer::write_zip(argv[1], entries);
    return 0;
  });
}
