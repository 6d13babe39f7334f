#pragma once
// Room for a whole file of many megabytes in a string, backed by huge pages
// where the system offers them: filling 20 MB then costs a handful of page
// faults instead of one per 4 KiB page, which is most of the time a bulk
// change of a large record file spends in the kernel. Where there are no
// huge pages it is plain reserve().
#include <cstddef>
#include <string>

namespace platform {

void reserve_large(std::string& bytes, std::size_t size);

}  // namespace platform
