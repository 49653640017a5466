#pragma once

#include <iosfwd>
#include <string_view>

namespace gemisles {

// The end of a headless run that may have saved: waits for the store's last writes, then, when
// saves failed, says so on `err` ("COMMAND: N saves of the progress failed; the first: ...").
// Returns `status`, or 1 for a run that otherwise succeeded whose progress is not on the disk.
int ReportSaves(std::string_view command, int status, std::ostream& err);

}  // namespace gemisles
