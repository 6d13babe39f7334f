#pragma once
// Whether an account other than a file's owner can get at it: read it, or
// change it. A warning that a file "can be read by everyone" is noise when
// a folder on its path lets nobody else through, so each folder's search
// permission counts as well as the file's own bits.
//
// Two kinds of other account are asked about: any account of the machine
// (the "other" bits) and a member of the file's group (the group bits). A
// group counts only when it holds an account that is neither the file's
// owner, nor root, nor the account asking: the store's account that shares
// a folder with the sysop's is a reader by design, and a Debian user's own
// group lets nobody in. Access control lists are not looked at.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Reach {
  Nobody,    // no other account
  Group,     // the other accounts of the target's group
  Everyone,  // every account of the machine
};

struct OthersAccess {
  Reach read = Reach::Nobody;   // a file: read it; a folder: list it
  Reach write = Reach::Nobody;  // a file: change it; a folder: add, remove or rename its entries
  gid_t group = 0;              // the target's group, to name it
};

// One element of a path as stat shows it.
struct PathStep {
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
};

// From the folders of a path, the root first, and the target last.
// `group_has_others` says whether the target's group holds another
// account (see above).
OthersAccess others_access(const std::vector<PathStep>& steps, bool group_has_others);

// Whether group `gid` holds an account other than `owner`, root and the
// account this process runs as: a supplementary member or an account whose
// own group it is. A group the system does not know counts as shared.
bool group_has_other_accounts(gid_t gid, uid_t owner);

// The same for a file or folder of the host (an absolute path, or one from
// the current directory); nothing when it is not there.
std::optional<OthersAccess> others_access(const std::string& host_path);

// "every account of this machine", "the other accounts of group bbs".
std::string who(Reach reach, gid_t group);

// The chmod that takes the access away again, for a warning:
// "chmod o-rwx PATH" or "chmod g-rwx PATH" (quoted when it must be).
std::string chmod_advice(Reach reach, const std::string& host_path);

// For a message about bank details: what other accounts can do with the
// file or folder and how to stop it ("can be read by every account of this
// machine (chmod o-rwx /srv/koraven/QTX/daily.txt)"); nothing when no one
// else can. A file counts when it can be read (by a group only when that
// is not its folder's group, shared on purpose); a folder when every account
// can list or change it (its group may be shared with the account that
// writes daily.txt, or the upload's, on purpose). The chmod names
// `advised_path` (default: `host_path`): the name the sysop knows the file
// by, when the run looks at it under another.
std::optional<std::string> exposure(const std::string& host_path, const std::string& advised_path = {});

}  // namespace platform
