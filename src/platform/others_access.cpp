/*
 * Judges what accounts other than a file's owner can do with it, from the file's own bits and
 * those of every folder on its resolved path. It then turns the result into a warning with the
 * chmod that ends the access. The host-path others_access stats each prefix, and can() is asked
 * once for the other bits and once for the group bits. exposure() builds the message with who()
 * and chmod_advice().
 */
#include "platform/others_access.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>
#include <tuple>

#include "platform/files.hpp"

namespace platform {

namespace {

bool is_folder(const PathStep& s) { return S_ISDIR(s.mode); }

// What one kind of account can do with the target, given the bits it is
// judged by: `search_bit(folder)` on each folder, `read_bit`, `write_bit`
// and `search` on the target itself.
template <class SearchBit>
std::pair<bool, bool> can(const std::vector<PathStep>& steps, SearchBit search_bit, mode_t read_bit,
                          mode_t write_bit, mode_t search) {
  // Every step but the last is a folder that must be searched to reach the target. One folder
  // without the bit shuts this kind of account out entirely.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    if ((steps[i].mode & search_bit(steps[i])) == 0) return {false, false};
  const PathStep& target = steps.back();
  const bool read = (target.mode & read_bit) != 0;
  // A folder's entries change only for an account that may also search it.
  const bool write = (target.mode & write_bit) != 0 && (!is_folder(target) || (target.mode & search) != 0);
  return {read, write};
}

bool plain_shell_word(const std::string& s) {
  for (char c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/._-+:,@%").find(c) != std::string_view::npos;
    if (!plain) return false;
  }
  return !s.empty();
}

}  // namespace

OthersAccess others_access(const std::vector<PathStep>& steps, bool group_has_others) {
  OthersAccess out;
  if (steps.empty()) return out;
  const PathStep& target = steps.back();
  out.group = target.gid;
  const auto [everyone_reads, everyone_writes] =
      can(steps, [](const PathStep&) -> mode_t { return S_IXOTH; }, S_IROTH, S_IWOTH, S_IXOTH);
  bool group_reads = false, group_writes = false;
  if (group_has_others) {
    // A member of the target's group searches a folder of that group by
    // the group bits, any other folder by the other bits.
    std::tie(group_reads, group_writes) =
        can(steps, [&](const PathStep& f) -> mode_t { return f.gid == target.gid ? S_IXGRP : S_IXOTH; }, S_IRGRP, S_IWGRP,
            S_IXGRP);
  }
  // The wider reach wins: a file that both its group and the world can read is reported as
  // Everyone.
  out.read = everyone_reads ? Reach::Everyone : group_reads ? Reach::Group : Reach::Nobody;
  out.write = everyone_writes ? Reach::Everyone : group_writes ? Reach::Group : Reach::Nobody;
  return out;
}

bool group_has_other_accounts(gid_t gid, uid_t owner) {
  const uid_t me = ::geteuid();
  auto another = [&](uid_t uid) { return uid != owner && uid != 0 && uid != me; };
  const group* g = ::getgrgid(gid);
  // A group the system does not know, or a listed member name with no account behind it, counts as
  // shared, so doubt leads to a warning rather than silence.
  if (g == nullptr) return true;
  std::vector<std::string> members;
  for (char** m = g->gr_mem; m != nullptr && *m != nullptr; ++m) members.emplace_back(*m);
  for (const std::string& name : members) {
    const passwd* pw = ::getpwnam(name.c_str());
    if (pw == nullptr || another(pw->pw_uid)) return true;
  }
  // An account whose primary group is gid need not be in the member list, so it is found only by
  // walking the whole account database.
  bool found = false;
  ::setpwent();
  while (const passwd* pw = ::getpwent()) {
    if (pw->pw_gid == gid && another(pw->pw_uid)) {
      found = true;
      break;
    }
  }
  ::endpwent();
  return found;
}

std::optional<OthersAccess> others_access(const std::string& host_path) {
  char resolved[PATH_MAX];
  // realpath resolves links and dot parts, so the folders judged are the ones really walked. A
  // path that is not there gives nothing.
  if (::realpath(host_path.c_str(), resolved) == nullptr) return std::nullopt;
  const std::string path = resolved;
  std::vector<PathStep> steps;
  auto add = [&steps](const std::string& prefix) {
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0) return false;
    steps.push_back({st.st_mode, st.st_uid, st.st_gid});
    return true;
  };
  if (!add("/")) return std::nullopt;
  // Each prefix up to a slash is stat'ed in turn: for /srv/a the steps are /, /srv and /srv/a, the
  // target last.
  for (std::size_t at = 1; at < path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (!add(path.substr(0, end))) return std::nullopt;
    at = end + 1;
  }
  const PathStep& target = steps.back();
  return others_access(steps, group_has_other_accounts(target.gid, target.uid));
}

std::string who(Reach reach, gid_t group) {
  if (reach == Reach::Everyone) return "every account of this machine";
  const struct group* g = ::getgrgid(group);
  return "the other accounts of group " + (g != nullptr ? std::string(g->gr_name) : std::to_string(group));
}

std::string chmod_advice(Reach reach, const std::string& host_path) {
  std::string quoted = host_path;
  // A path made only of letters, digits and /._-+:,@% is shown bare. Anything else goes in single
  // quotes, each quote inside becoming '\'', so a'b comes out as 'a'\''b'.
  if (!plain_shell_word(host_path)) {
    quoted = "'";
    for (char c : host_path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
  }
  return std::string(reach == Reach::Everyone ? "chmod o-rwx " : "chmod g-rwx ") + quoted;
}

std::optional<std::string> exposure(const std::string& host_path, const std::string& advised_path) {
  const std::string& advised = advised_path.empty() ? host_path : advised_path;
  struct stat st {};
  if (::stat(host_path.c_str(), &st) != 0) return std::nullopt;
  const std::optional<OthersAccess> access = others_access(host_path);
  if (!access) return std::nullopt;
  if (S_ISDIR(st.st_mode)) {
    // For a folder, only what every account may do is reported; access by its group is passed
    // over.
    const bool lists = access->read == Reach::Everyone;
    const bool changes = access->write == Reach::Everyone;
    if (!lists && !changes) return std::nullopt;
    const char* verb = lists && changes ? "listed and changed" : lists ? "listed" : "changed";
    return std::string("can be ") + verb + " by " + who(Reach::Everyone, access->group) + " (" +
           chmod_advice(Reach::Everyone, advised) + ")";
  }
  if (access->read == Reach::Nobody) return std::nullopt;
  // A file of its folder's group is shared on purpose: the folder's group
  // is the one the sysop chose to share it with (the store's account that
  // writes daily.txt and the account that exports it).
  if (access->read == Reach::Group) {
    struct stat folder {};
    const std::size_t slash = host_path.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : host_path.substr(0, slash);
    // If the folder cannot be stat'ed, the warning stays.
    if (::stat(parent.c_str(), &folder) == 0 && folder.st_gid == st.st_gid) return std::nullopt;
  }
  return "can be read by " + who(access->read, access->group) + " (" + chmod_advice(access->read, advised) + ")";
}

}  // namespace platform
