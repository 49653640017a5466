#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DeveloperView.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleStepper.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"

namespace engine::scene {
class Composition;
class Template;
class Registry;
class SceneDocument;
}  // namespace engine::scene

namespace engine::audio {
class SoundOutput;
}

namespace engine {

class PhysicsWorld;

// A world with its scene data, the frame's input (input()) and its UI (ui()): loads a scene file
// (and, once per run, the project file it names), composes it and starts it in the fixed order
// (registration, delivery, creation and activation, initialisation, start steps), then steps
// frames. The window, the headless runner and the tests all run the game through it.
class Runtime {
public:
    explicit Runtime(const scene::Registry& registry);
    ~Runtime();

    // Whether the runtime is shutting down (the game is quitting).
    bool quitting() const { return quitting_; }

    // A template by name from the scene's file, else the project's: the named template resources
    // that code may load. Null when neither has it.
    const scene::Template* FindTemplate(std::string_view name) const;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& world() { return world_; }
    // The frame's input, which the window or the headless runner writes before each step and the
    // world's components read as a World service: world().Find<Input>().
    Input& input() { return input_; }
    ui::UISystem& ui() { return ui_; }
    // What only developers see (the frame rate), a World service: world().Find<DeveloperView>().
    DeveloperView& developerView() { return developerView_; }
    const scene::Registry& registry() const { return registry_; }

    // Where the world's sound goes, provided to components as a World service: silent (a null
    // output) unless the window asks for a device. Choose it before the first scene loads.
    void UseSoundOutput(std::unique_ptr<audio::SoundOutput> output);
    audio::SoundOutput& soundOutput() { return *soundOutput_; }
    // The device's vibration, provided as a World service: none (NullHaptics) unless the platform
    // offers it. Choose it before the first scene loads.
    void UseHaptics(std::unique_ptr<Haptics> haptics);

    // Unloads the current scene (objects kept across loads stay), then loads and starts `file`.
    // Throws scene::SceneLoadError or di::CompositionError; the scene is then not started.
    void LoadScene(const std::filesystem::path& file);
    // The same from text; a project file, if named, is found relative to `directory`.
    void LoadSceneText(std::string_view text, std::string label,
                       const std::filesystem::path& directory = {});

    // Loads and composes `file` (and its project) without starting anything: what a designer's
    // check needs. Throws as LoadScene does.
    void CheckScene(const std::filesystem::path& file);
    // Starts the scene CheckScene composed, as LoadScene would have: how a reload swaps in a
    // world only once its data has loaded.
    void StartChecked();
    // Takes over what the game had reached in `earlier`, whose world this one replaces, before
    // this one starts: its sound output and vibration (which `earlier`'s world still plays into,
    // so it must go before this runtime), its game and real time and frame count, the screen's
    // size and safe area and what developers see.
    void TakeOverFrom(Runtime& earlier);

    void Step(double unscaledSeconds) { world_.Step(unscaledSeconds); }

    scene::SceneDocument* sceneDocument() { return scene_.get(); }
    // Every file the project and the current scene were read from, the project's first.
    std::vector<std::filesystem::path> sources() const;
    // The warnings of the project and the current scene, project first.
    std::vector<std::string> warnings() const;
    scene::Composition* sceneComposition() { return sceneComposition_.get(); }

private:
    void LoadProject(const std::filesystem::path& file);
    std::unique_ptr<scene::SceneDocument> LoadDocument(const std::filesystem::path& file);
    void Compose(std::unique_ptr<scene::SceneDocument> document);
    void Start(std::unique_ptr<scene::SceneDocument> document);
    // Unloads the objects not kept across loads, first ending the tweens that drive them.
    void UnloadScene();

    const scene::Registry& registry_;
    bool quitting_ = false;
    // Before the world, so that sources leaving with the world still find their output.
    std::unique_ptr<audio::SoundOutput> soundOutput_;
    std::unique_ptr<Haptics> haptics_;
    // Before the world: its colliders are freed with the world's scene.
    std::unique_ptr<PhysicsWorld> physics_;
    // Before the world, so that components leaving with the world may still read it.
    Input input_;
    DeveloperView developerView_;
    // Before the world: systems leaving with the world take themselves off its list.
    ParticleStepper particles_;
    World world_;
    tween::TweenRunner tweens_;
    ui::UISystem ui_{world_, input_};
    std::filesystem::path projectFile_;
    std::unique_ptr<scene::SceneDocument> project_;
    std::unique_ptr<scene::Composition> projectComposition_;
    bool projectInitialized_ = false;
    std::unique_ptr<scene::SceneDocument> scene_;
    std::unique_ptr<scene::Composition> sceneComposition_;
};

}  // namespace engine
