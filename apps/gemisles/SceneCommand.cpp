/*
 * Defines the scene command and its check subcommand, which loads scene files one after another
 * without running them. Warnings and errors both go to stdout, and a file with warnings alone
 * still gets its ok line. A file with errors makes the exit status 1 but does not end the loop.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/gemisles/Commands.h"
#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SceneCheckErrors.h"
#include "game/composition/GameTypes.h"

namespace gemisles {

void AddSceneCommand(CLI::App& app, int& status) {
    CLI::App* scene = app.add_subcommand("scene", "Work with scene files");
    // scene does nothing by itself, so the line must name a subcommand.
    scene->require_subcommand(1);
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* check = scene->add_subcommand(
        "check",
        "Validate scene files: print every error and warning with its JSON path; exit 1 if any "
        "error");
    AddDataDirOption(*check);
    check->add_option("FILE", *files, "Scene files")->required();
    check->callback([files, &status] {
        engine::Log::SetConsoleEnabled(false);
        int failed = 0;
        for (const std::string& file : *files) {
            std::vector<std::string> errors;
            try {
                // A fresh runtime for each file, so one file's warnings are not printed again for
                // the next.
                engine::Runtime runtime(GameRegistry());
                runtime.CheckScene(file);
                for (const std::string& warning : runtime.warnings()) {
                    std::cout << warning << '\n';
                }
            } catch (...) {
                // Whatever stops one file, the files after it are still checked.
                errors = engine::SceneCheckErrors(file, std::current_exception());
            }
            if (errors.empty()) {
                std::cout << file << ": ok\n";
            } else {
                // Counts files, not errors: three errors in one file add 1.
                ++failed;
                for (const auto& e : errors) {
                    std::cout << e << '\n';
                }
            }
        }
        status = failed == 0 ? 0 : 1;
    });
}

}  // namespace gemisles
