// Makes the demo data root the README's run command starts the editor on.
#include <cstdio>
#include <string>

#include "editor/app/demo_root.hpp"
#include "platform/files.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int argc, char** argv) {
    if (argc != 2) {
      std::fprintf(stderr, "Usage: korv_demo_root DIRECTORY\n");
      return 2;
    }
    const std::string help = platform::read_file(KORV_DATA_DIR "/korv_ed.hlp");
    const std::string qtx_template = platform::read_file(KORV_DATA_DIR "/qtxtem.dbf");
    if (!editor::make_demo_root(argv[1], {help, qtx_template}))
      std::printf("%s already holds a vendor file; left as it is.\n", argv[1]);
    return 0;
  });
}
