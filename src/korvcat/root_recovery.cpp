#include "korvcat/root_recovery.hpp"

#include "catalogue/root_lock.hpp"

namespace korvcat {

RootHolder recover_unless_held(std::string_view korvdir, std::ostream& err) {
  catalogue::RootLock lock = catalogue::lock_data_root(korvdir);
  if (lock.refused) return RootHolder{true, lock.holder};
  // A root that is no directory is not locked: the command names what is
  // missing itself.
  if (!lock.lock) return {};
  for (const std::string& file : catalogue::recover_data_root(korvdir))
    err << "korvcat: " << file << ": an unfinished change was rolled back\n";
  return {};
}

std::string change_under_way(const RootHolder& holder, std::string_view rerun) {
  const std::string who = holder.pid > 0 ? "process " + std::to_string(holder.pid) : "another process";
  return "a change is under way in " + who + ", which holds the data root; once it has ended, run: " +
         std::string(rerun);
}

}  // namespace korvcat
