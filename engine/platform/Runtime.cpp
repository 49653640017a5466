/*
 * Loads a scene into a world, composes it and starts it, over a project that is loaded once and
 * outlives changes of scene. LoadScene and LoadSceneText run a document through Compose and
 * StartChecked; CheckScene stops after Compose, so that StartChecked can follow later. The world
 * is handed raw pointers to services the runtime owns. On a change of scene the objects go first,
 * then the composition, then the document.
 */
#include "engine/platform/Runtime.h"

#include <nlohmann/json.hpp>

#include "engine/audio/NullSoundOutput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Composition.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {

// Sound and vibration begin as do-nothing objects, so the world has both services even when no
// window or device replaces them.
Runtime::Runtime(const scene::Registry& registry)
    : registry_(registry),
      soundOutput_(std::make_unique<audio::NullSoundOutput>()),
      haptics_(std::make_unique<NullHaptics>()),
      physics_(std::make_unique<PhysicsWorld>()) {
    world_.Provide<audio::SoundOutput>(soundOutput_.get());
    world_.Provide<Haptics>(haptics_.get());
    world_.Provide<Input>(&input_);
    world_.Provide<DeveloperView>(&developerView_);
    world_.AddSystem(FramePhase::Contacts, *physics_);
    world_.Provide<PhysicsWorld>(physics_.get());
    // The lookup captures `this`, so the runtime has to stay at its address; its copy operations
    // are deleted.
    world_.scene().SetStartOrderLookup(
        [this](const Component& c) { return registry_.StartOrderOf(c); });
    world_.AddSystem(FramePhase::Tweens, tweens_);
    world_.Provide<tween::TweenRunner>(&tweens_);
    world_.AddSystem(FramePhase::Tweens, particles_);
    world_.Provide<ParticleStepper>(&particles_);
    world_.Provide<Runtime>(this);
}

Runtime::~Runtime() {
    // Set before the unload, so that code run by leaving objects can tell a quit from a change of
    // scene.
    quitting_ = true;
    // Components go before the documents that own the records they point at.
    UnloadScene();
}

// With a scene loaded only its document is asked; that document was given the project's when it
// was loaded.
const scene::Template* Runtime::FindTemplate(std::string_view name) const {
    if (scene_ != nullptr) {
        return scene_->FindTemplate(name);
    }
    return project_ != nullptr ? project_->FindTemplate(name) : nullptr;
}

std::vector<std::string> Runtime::warnings() const {
    std::vector<std::string> lines;
    for (const scene::SceneDocument* doc : {project_.get(), scene_.get()}) {
        if (doc != nullptr) {
            lines.insert(lines.end(), doc->warnings().begin(), doc->warnings().end());
        }
    }
    return lines;
}

// SceneReload watches this list: a file missing from it could change without causing a reload.
std::vector<std::filesystem::path> Runtime::sources() const {
    std::vector<std::filesystem::path> files;
    for (const scene::SceneDocument* doc : {project_.get(), scene_.get()}) {
        if (doc != nullptr) {
            files.insert(files.end(), doc->sources().begin(), doc->sources().end());
        }
    }
    return files;
}

void Runtime::UnloadScene() {
    // Withdrawn first, so that code run while objects leave cannot find a composition that is
    // about to be freed.
    world_.Provide<scene::Composition>(nullptr);
    tweens_.KillAllExceptKept();
    world_.scene().UnloadNonKept();
}

void Runtime::UseSoundOutput(std::unique_ptr<audio::SoundOutput> output) {
    soundOutput_ = std::move(output);
    // The world was given the old output's address, so the service has to be provided again with
    // the new one.
    world_.Provide<audio::SoundOutput>(soundOutput_.get());
}

void Runtime::UseHaptics(std::unique_ptr<Haptics> haptics) {
    haptics_ = std::move(haptics);
    world_.Provide<Haptics>(haptics_.get());
}

void Runtime::LoadProject(const std::filesystem::path& file) {
    // Two spellings of one path compare equal this way: `data/../game.json` and `game.json` name
    // the same project, and the second load returns early.
    const auto canonical = std::filesystem::weakly_canonical(file);
    if (project_ != nullptr) {
        if (canonical != projectFile_) {
            throw scene::SceneLoadError({file.string() +
                                         ": a different project is already loaded (" +
                                         projectFile_.string() + ")"});
        }
        return;
    }
    auto project = scene::SceneDocument::Load(file, registry_, world_);
    // Marked now because the callers run UnloadScene right after this, which would otherwise
    // remove the objects just loaded.
    for (SceneObject* root : project->roots()) {
        root->KeepAcrossLoads();
    }
    auto composition =
        std::make_unique<scene::Composition>(registry_, *project, nullptr, "project");
    composition->Compose();
    // Stored only once composing has succeeded: after a failure `project_` is still null and a
    // later call tries again.
    projectFile_ = canonical;
    project_ = std::move(project);
    projectComposition_ = std::move(composition);
}

std::unique_ptr<scene::SceneDocument> Runtime::LoadDocument(const std::filesystem::path& file) {
    // The project comes first because the scene's document is loaded against it. If it throws, the
    // current scene has not been unloaded yet.
    if (auto project = scene::SceneDocument::ProjectOf(file)) {
        LoadProject(*project);
    }
    UnloadScene();
    sceneComposition_.reset();
    scene_.reset();
    try {
        return scene::SceneDocument::Load(file, registry_, world_, project_.get());
    } catch (...) {
        // Loading works directly in `world_`, so objects made before the throw may already be
        // there.
        UnloadScene();
        throw;
    }
}

void Runtime::LoadScene(const std::filesystem::path& file) {
    Start(LoadDocument(file));
}

void Runtime::CheckScene(const std::filesystem::path& file) {
    Compose(LoadDocument(file));
}

void Runtime::LoadSceneText(std::string_view text, std::string label,
                            const std::filesystem::path& directory) {
    // Parsed without exceptions, only to find the project's name: malformed text gives a value
    // that is no object, skips this step and goes on to FromText.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("project") && j["project"].is_string()) {
        LoadProject(directory / j["project"].get<std::string>());
    }
    UnloadScene();
    sceneComposition_.reset();
    scene_.reset();
    std::unique_ptr<scene::SceneDocument> document;
    try {
        document = scene::SceneDocument::FromText(text, std::move(label), registry_, world_,
                                                  project_.get());
    } catch (...) {
        UnloadScene();
        throw;
    }
    Start(std::move(document));
}

void Runtime::Compose(std::unique_ptr<scene::SceneDocument> document) {
    world_.scene().SetName(document->name());
    // `project_` and `projectComposition_` are set together in LoadProject, so testing the first
    // covers the second.
    auto composition = std::make_unique<scene::Composition>(
        registry_, *document, project_ != nullptr ? &projectComposition_->scope() : nullptr,
        "scene");
    try {
        composition->Compose();
    } catch (...) {
        // `document` and `composition` are still alive here, so the objects go before the records
        // they point at.
        UnloadScene();
        throw;
    }
    scene_ = std::move(document);
    sceneComposition_ = std::move(composition);
    // Template copies made from now on are composed into the running scene.
    world_.Provide<scene::Composition>(sceneComposition_.get());
}

// Leaves `earlier` owning no sound output or haptics: its soundOutput() must not be called
// afterwards, though its world still holds the pointers.
void Runtime::TakeOverFrom(Runtime& earlier) {
    UseSoundOutput(std::move(earlier.soundOutput_));
    UseHaptics(std::move(earlier.haptics_));
    world_.time().ContinueFrom(earlier.world_.time());
    input_.SetScreenSize(earlier.input_.screenSize());
    ui_.SetSafeAreaInsets(earlier.ui_.safeAreaInsets());
    developerView_ = earlier.developerView_;
}

void Runtime::Start(std::unique_ptr<scene::SceneDocument> document) {
    Compose(std::move(document));
    StartChecked();
}

// Needs a scene that Compose has accepted, as `sceneComposition_` is used without a null check.
void Runtime::StartChecked() {
    // Done here and not in Compose, so that a world that is only being checked does not displace
    // the active scene of one still playing.
    Scene::SetActive(&world_.scene());
    world_.scene().GoLive();
    if (projectComposition_ != nullptr && !projectInitialized_) {
        // Set before the call, so the project's objects are not initialised a second time by a
        // later scene, even if this throws.
        projectInitialized_ = true;
        projectComposition_->InitializeAll();
    }
    sceneComposition_->InitializeAll();
    world_.scene().RunPendingStarts();
}

}  // namespace engine
