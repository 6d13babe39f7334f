/*
 * Entry point of the editor: passes argc and argv, with app::run_editor, to platform::run_program.
 */
#include "app/run_editor.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, app::run_editor); }
