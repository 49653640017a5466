/*
 * Times two costs of the game's sound: asking for an effect while the pool is busy, and
 * synthesising each clip from nothing. The first needs the main scene loaded in a runtime, which
 * is set up outside the timed loop. The second needs no scene and calls the clip makers directly.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/SoundClip.h"
#include "engine/platform/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameMusic.h"
#include "game/audio/GameSounds.h"
#include "game/composition/GameTypes.h"

namespace {

// The main scene's sound setup: six pool sources and the two dedicated ones.
class MainSceneAudio {
public:
    MainSceneAudio() : runtime(GameRegistry()) {
        runtime.LoadScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json");
        // The scene must have an object named Audio that carries an AudioManager, since the code
        // below relies on both being found.
        for (const auto& c : runtime.world().scene().Find("Audio")->components()) {
            if (auto* a = dynamic_cast<AudioManager*>(c.get())) {
                audio = a;
            }
        }
        audio->UISettingsManager_OnSFXSettingsChanged(true);
    }
    // Owns the scene that audio points into, so the pointer is good only as long as this object
    // lives.
    engine::Runtime runtime;
    AudioManager* audio = nullptr;
};

// One effect through the pool while every source is busy, the slowest case of the linear scan.
void BM_PlayAudioWithThePoolFull(benchmark::State& state) {
    MainSceneAudio scene;
    // One call for each of the six pool sources, made before timing starts.
    for (int i = 0; i < 6; ++i) {
        scene.audio->PlayAudio(AudioType::Win);
    }
    for (auto _ : state) {
        scene.audio->PlayAudio(AudioType::Win);
    }
}
BENCHMARK(BM_PlayAudioWithThePoolFull);

// Making each effect: what the first use of a clip costs at start-up.
template <engine::audio::SoundClip (*Make)()>
void BM_Synthesise(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto clip = Make();
        seconds = clip.length();
        // Makes the compiler treat the samples as used, so it cannot drop the work of making them.
        benchmark::DoNotOptimize(clip.samples().data());
    }
    // Set after the loop, so the clip's length in seconds stands beside the time taken to make it.
    state.counters["clip_seconds"] = seconds;
}
// Name replaces the template's own name in the results, and the time is shown in milliseconds.
BENCHMARK(BM_Synthesise<&GameSounds::Ui>)->Name("BM_Synthesise/ui")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Hit0>)
    ->Name("BM_Synthesise/hit0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Hit1>)
    ->Name("BM_Synthesise/hit1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Swing>)
    ->Name("BM_Synthesise/swing")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Win>)
    ->Name("BM_Synthesise/win")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Jeweler>)
    ->Name("BM_Synthesise/jeweler")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Exchange>)
    ->Name("BM_Synthesise/exchange")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::StoneLoot>)
    ->Name("BM_Synthesise/stoneLoot")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Buy>)
    ->Name("BM_Synthesise/buy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Loot>)
    ->Name("BM_Synthesise/loot")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameSounds::Gate>)
    ->Name("BM_Synthesise/gate")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synthesise<&GameMusic::Music>)
    ->Name("BM_Synthesise/music")
    ->Unit(benchmark::kMillisecond);

}  // namespace
