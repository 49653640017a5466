#include <string>

#include "apps/gemisles/Commands.h"
#include "engine/platform/DataDirectory.h"

namespace gemisles {

void AddDataDirOption(CLI::App& command) {
    // An empty name would put the saved progress in whatever directory the command runs in.
    const CLI::Validator notEmpty{
        [](std::string& dir) { return dir.empty() ? "needs a directory, not ''" : std::string(); },
        "a directory"};
    command
        .add_option_function<std::string>(
            "--data-dir", [](const std::string& dir) { engine::DataDirectory::Override(dir); },
            "Directory of the saved progress (default: " +
                engine::DataDirectory::Default().string() + ")")
        ->type_name("DIR")
        ->check(notEmpty);
}

}  // namespace gemisles
