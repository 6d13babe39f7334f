#pragma once
// What the installer carries from one step to the next.
#include <string>

#include "widgets/screen_frame.hpp"

namespace installer {

struct InstallState {
  std::string source;    // the distribution folder, ending in a separator
  std::string dest;      // the installation folder, ending in a separator
  bool aborted = false;  // the last form did not end with Continue / Save
  widgets::messagerec ms;  // the text of the error box
};

}  // namespace installer
