#pragma once
// The distribution folder that comes with the programs: <datadir>/koraven/dist
// when installed, <build>/dist in the build tree. A Linux machine has no
// floppy drive, so drive A: is this folder unless KORV_DRIVE_A says otherwise,
// and the installer's default "A:\" finds the distribution.
#include <string>

namespace installer {

// The host path of the distribution folder beside the running program. When
// none of the places looked in exists, the installed place, so a message can
// name where the folder was expected.
std::string distribution_folder();

// Sets KORV_DRIVE_A to distribution_folder() when it is unset or empty.
void map_drive_a_to_distribution();

}  // namespace installer
