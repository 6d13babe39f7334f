#pragma once
// Lines of daily.txt that are not stored (not 29 quoted fields: a cut line,
// a quote inside a value, a line of junk; a Ctrl-Z inside a line; whatever
// follows the Ctrl-Z that ends the day; a transaction in the place of the
// title line) are kept, appended to daily.bad beside daily.txt, for the
// sysop to look at. They hold bank details like any line: the file is the
// owner's alone (0600 when made).
#include <cstdint>
#include <string>

namespace qtxexp {

std::string set_aside_name(const std::string& xtrn_path);

// The length of the file now, 0 when there is none.
std::uint64_t set_aside_size(const std::string& dos_name);

// Appends the lines of `daily` to set aside (see classify_line) to `bad`,
// after cutting `bad` back to `size_before` (so a run finished again after a
// kill half-way does not set a line aside twice), and flushes it. A line is
// written as it stands, with its line end, but for the Ctrl-Z end marks
// around it (so that the lines can be put back into a daily.txt as they
// are); a line without a line end gets CR LF there. Returns the number of
// lines set aside.
std::uint32_t set_aside_lines(const std::string& daily, const std::string& bad, std::uint64_t size_before);

}  // namespace qtxexp
