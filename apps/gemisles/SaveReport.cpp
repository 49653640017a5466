#include "apps/gemisles/SaveReport.h"

#include <ostream>

#include "game/persistence/PreferenceStore.h"

namespace gemisles {

int ReportSaves(int status, std::ostream& err) {
    PreferenceStore* store = PreferenceStore::Taken();
    if (store == nullptr) {
        return status;  // the run never touched the saved progress
    }
    // Failures of the writer's thread are known only once it is done.
    const bool saved = store->Flush();
    if (store->FailedSaves() > 0) {
        err << store->FailedSaves() << (store->FailedSaves() == 1 ? " save" : " saves")
            << " of the progress to " << store->FilePath().string()
            << " failed; the first: " << store->FirstSaveFailure() << '\n';
    }
    if (!saved) {
        err << "the progress of this run was not saved\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace gemisles
