#include <string>

#include "apps/gemisles/Commands.h"
#include "engine/platform/DataDirectory.h"

namespace gemisles {

void AddDataDirOption(CLI::App& command) {
    command
        .add_option_function<std::string>(
            "--data-dir", [](const std::string& dir) { engine::DataDirectory::Override(dir); },
            "Directory of the saved progress (default: $XDG_DATA_HOME/gemisles)")
        ->type_name("DIR");
}

}  // namespace gemisles
