#pragma once
// The sales ledger's file, sales.csv in the data root: the sysop's own
// folder, which neither the upload (it sends the DBF folder) nor the BBS's
// account (it may share the QTX folder) reads. It holds no caller's field,
// but only its owner needs it: created 0600.
//
// Nothing is ever read or written through a symbolic link at its name: a
// link there is refused (ELOOP), so a link planted in the data root cannot
// make a run write elsewhere. The file is only ever appended to, or cut back
// to a length it had (an export run that is undone), or replaced whole
// (korvsales --rebuild).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_line.hpp"

namespace ledger {

inline constexpr std::string_view kLedgerFileName = "sales.csv";

// The ledger's length: 0 when there is none yet; nullopt when something
// else than a regular file is at its name (a link, a folder, a FIFO) or it
// cannot be looked at.
std::optional<std::uint64_t> ledger_size(std::string_view dos_name);

// Appends `lines` to the ledger, which must still be `expected_size` long
// (the length a run journal noted before): a new ledger (expected 0) is
// created 0600 with its header first; a last line without its line end
// gets one first, so the new rows never join it. Flushed to disk before it
// returns (a new ledger's folder too). A run-time error when the ledger cannot be written or has
// changed; what was written of the rows is then cut off again.
void append_to_ledger(std::string_view dos_name, std::uint64_t expected_size, const std::vector<LedgerLine>& lines);

// Cuts the ledger back to `size` when it is longer (an undone run's rows go
// again); a missing ledger, a shorter one, or a link or other non-file at
// its name is left alone. A run-time error when the cut fails.
void cut_ledger_back(std::string_view dos_name, std::uint64_t size);

// The ledger's bytes; nullopt when there is none. A run-time error when it
// cannot be read, or when a link (ELOOP) or another non-file is at its name.
std::optional<std::string> read_ledger(std::string_view dos_name);

// Replaces the ledger whole with `text`: written beside it (created 0600,
// never through a link), flushed, renamed over it. A link at the ledger's
// name is refused.
void replace_ledger(std::string_view dos_name, std::string_view text);

}  // namespace ledger
