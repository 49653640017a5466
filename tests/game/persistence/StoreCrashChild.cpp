// The child process of the crash test: loads the store in DIR, then saves an ever larger counter
// through the store's writer thread until it is killed, writing each value to its standard
// output once the writer has written it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_crash_child DIR\n");
        return 2;
    }
    PosixStoreFileSystem files;
    PreferenceStore store(argv[1], files, StoreWriter::Mode::Thread);
    // As many keys as the game saves, so that the file has the game's size.
    for (int i = 0; i < 14; ++i) {
        store.SetInt("key" + std::to_string(i), i);
    }
    for (std::int32_t counter = store.GetInt("counter", 0) + 1;; ++counter) {
        store.SetInt("counter", counter);
        if (!store.Save() || !store.Flush()) {
            return 1;
        }
        if (::write(STDOUT_FILENO, &counter, sizeof counter) != sizeof counter) {
            return 1;
        }
    }
}
