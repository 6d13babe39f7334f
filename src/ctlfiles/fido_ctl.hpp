#pragma once
// FIDO.CTL: FidoNet netmail settings, a text line, four number lines and a
// text line. A new file is six empty lines.
#include <cstdint>
#include <string>
#include <string_view>

namespace ctlfiles {

inline constexpr std::string_view kFidoCtlName = "FIDO.CTL";

struct FidoCtl {
  std::string fidopath;    // 1  netmail message directory
  std::int16_t zone = 0;   // 2
  std::int16_t net = 0;    // 3
  std::int16_t node = 0;   // 4
  std::int16_t point = 0;  // 5  0 when none
  std::string semfile;     // 6  netmail semaphore file (optional on reading)
};

// Creates dir's FIDO.CTL as six empty lines when it is missing, then reads
// it. A number line that is empty, holds no number or one outside
// -32768..32767 reads as 0.
FidoCtl load_fido_ctl(std::string_view dir);

// Rewrites dir's FIDO.CTL; numbers in decimal, all six lines.
void save_fido_ctl(std::string_view dir, const FidoCtl& values);

}  // namespace ctlfiles
