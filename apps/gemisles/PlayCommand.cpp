#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "apps/gemisles/Commands.h"
#include "engine/audio/SdlSoundOutput.h"
#include "engine/core/Random.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoadError.h"
#include "game/frame/GameTypes.h"

namespace gemisles {

namespace {

struct PlayOptions {
    std::string scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    double seconds = 5.0;
    bool mute = false;
};

// Sound goes to the default device unless the player mutes it; without a device the game plays
// on, silent.
void ChooseSoundOutput(engine::Runtime& runtime, bool mute) {
    if (mute) {
        return;
    }
    try {
        runtime.UseSoundOutput(std::make_unique<engine::audio::SdlSoundOutput>());
    } catch (const std::exception& e) {
        std::cerr << "gemisles: playing without sound (" << e.what() << ")\n";
    }
}

// Until the window exists the game runs headless, at its target frame rate in real time.
int PlayHeadless(const PlayOptions& options) {
    std::cout << "gemisles: there is no game window yet; running " << options.scene
              << " headless for " << options.seconds << " s\n";
    engine::Random::InitState(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Runtime runtime(GameRegistry());
    ChooseSoundOutput(runtime, options.mute);
    try {
        runtime.LoadScene(options.scene);
        const int fps = runtime.world().time().targetFrameRate() > 0
                            ? runtime.world().time().targetFrameRate()
                            : 60;
        const auto step = std::chrono::duration<double>(1.0 / fps);
        auto next = std::chrono::steady_clock::now();
        const int frames = static_cast<int>(options.seconds * fps);
        for (int i = 0; i < frames; ++i) {
            runtime.Step(step.count());
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
            std::this_thread::sleep_until(next);
        }
    } catch (const engine::scene::SceneLoadError& e) {
        for (const auto& line : e.errors()) {
            std::cerr << line << '\n';
        }
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "gemisles: " << e.what() << '\n';
        return 1;
    }
    std::cout << engine::HeadlessRunner::State(runtime).dump(2) << '\n';
    return 0;
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "Play the game");
    AddDataDirOption(*play);
    play->add_option("--scene", options->scene, "Scene file (default: the main scene)")
        ->check(CLI::ExistingFile);
    play->add_option("--seconds", options->seconds, "How long to run without a window (default 5)")
        ->check(CLI::NonNegativeNumber);
    play->add_flag("--mute", options->mute, "Play without sound");
    play->callback([options, &status] { status = PlayHeadless(*options); });
}

}  // namespace gemisles
