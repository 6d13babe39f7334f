// links: korv_ctlfiles
// Any bytes as a FIDO.CTL number line: the reading never fails, and agrees
// with a plain reading of an optionally signed decimal in 16 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ctlfiles/control_lines.hpp"

namespace {

std::int16_t reference(std::string_view line) {
  std::size_t i = 0, end = line.size();
  while (i < end && (line[i] == ' ' || line[i] == '\t')) ++i;
  while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  bool negative = false;
  if (i < end && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  if (i == end) return 0;
  long value = 0;
  for (; i < end; ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
    value = value * 10 + (line[i] - '0');
    if (value > 32768) return 0;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (ctlfiles::parse_number_line(line) != reference(line)) std::abort();
  return 0;
}
