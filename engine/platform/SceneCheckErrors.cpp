/*
 * Turns a caught exception into printable lines by rethrowing it and catching by type, the
 * specific errors before std::exception. `error` must not be null, and an exception not derived
 * from std::exception passes on to the caller.
 */
#include "engine/platform/SceneCheckErrors.h"

#include "engine/di/CompositionError.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {

std::vector<std::string> SceneCheckErrors(const std::filesystem::path& file,
                                          const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const scene::SceneLoadError& e) {
        return e.errors();
    } catch (const di::CompositionError& e) {
        std::vector<std::string> lines;
        for (const auto& p : e.problems()) {
            lines.push_back(file.string() + ": composition: " + p);
        }
        return lines;
    } catch (const std::exception& e) {
        return {file.string() + ": " + e.what()};
    }
}

}  // namespace engine
