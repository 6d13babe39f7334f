#pragma once
// The korvcat command line: check, export and import of a catalogue.
namespace korvcat {

int run_korvcat(int argc, char** argv);

}  // namespace korvcat
