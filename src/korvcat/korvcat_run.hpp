#pragma once
// The korvcat program: check, export and import of a catalogue, as its
// command line (command_line.hpp) asks.
namespace korvcat {

int run_korvcat(int argc, char** argv);

}  // namespace korvcat
