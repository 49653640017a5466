// The game in a web page: the main scene in the page's canvas, played by touch or mouse, its
// progress kept in the browser (engine/platform/web/).
#include <emscripten/html5.h>

#include <chrono>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/web/BrowserGame.h"
#include "game/composition/GameTypes.h"

int main() {
    // Mounted and read in from the browser's storage before main runs.
    engine::DataDirectory::Override("/data");
    engine::WindowOptions options;
    options.scene = "/assets/scenes/main.json";
    options.seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The page sizes the canvas; the window follows it.
    double width = 0.0;
    double height = 0.0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
        width >= 16.0 && height >= 16.0) {
        options.size = {static_cast<int>(width), static_cast<int>(height)};
    }
    return engine::web::PlayInBrowser(GameRegistry(), options);
}
