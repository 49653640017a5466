#pragma once

#include <iosfwd>

namespace gemisles {

// The end of a headless run that may have saved: waits for the store's last writes, then, when
// saves failed, says so on `err`, the command's voiced lines ("N saves of the progress to FILE
// failed; the first: ..."). Returns `status`, or 1 for a run that otherwise succeeded whose
// progress is not on the disk.
int ReportSaves(int status, std::ostream& err);

}  // namespace gemisles
