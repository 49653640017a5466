/*
 * Gives the recording and replaying commands one setup to share.
 */
#include "apps/gemisles/GameRecording.h"

#include "game/persistence/StoreFormat.h"

namespace gemisles {

engine::RecordingSetup GameRecording() {
    return {StoreFormat::FileName(), {"/store/file"}};
}

}  // namespace gemisles
