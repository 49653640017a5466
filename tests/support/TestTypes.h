#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Initializable.h"
#include "engine/di/Installer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Record.h"
#include "engine/scene/Registry.h"

// Small components and records that exercise the engine's life steps, composition and scene data.
namespace testing_support {

GEM_ENUM(Flavor, plain, salty, sweet)

// Where the test components write what happened to them, in order.
struct Journal {
    static std::vector<std::string>& Lines();
    static void Add(std::string line) { Lines().push_back(std::move(line)); }
    static void Clear() { Lines().clear(); }
};

struct Nested {
    int depth = 0;
    std::string label;
    static void Describe(engine::scene::FieldsOf<Nested>& f);
};

class TestSettings : public engine::Record {
public:
    int count = 0;
    float speed = 0.0f;
    bool enabled = false;
    std::string label;
    Flavor flavor = Flavor::plain;
    glm::vec3 offset{0.0f};
    std::vector<int> list;
    Nested nested;
    TestSettings* other = nullptr;
    static void Describe(engine::scene::FieldsOf<TestSettings>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;
};

// Raises OnPinged(startValue) in its start step; journals its life steps.
class Announcer : public engine::Component {
public:
    engine::Event<int> OnPinged{"Announcer", "OnPinged"};
    int startValue = 7;
    static void Describe(engine::scene::FieldsOf<Announcer>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Receives an Announcer and listens to it while active.
class Listener : public engine::Component {
public:
    Announcer* announcer = nullptr;
    std::vector<int> heard;
    void Announcer_OnPinged(int value) { heard.push_back(value); }
    static void Describe(engine::scene::FieldsOf<Listener>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

// Receives every Announcer it can reach.
class Gatherer : public engine::Component {
public:
    std::vector<Announcer*> announcers;
    static void Describe(engine::scene::FieldsOf<Gatherer>& f);
};

// Initialised by its scope; journals the call.
class Initialized : public engine::Component, public engine::di::IInitializable {
public:
    void Initialize() override;

protected:
    void Start() override;
};

// Registers the Announcer of its field, and Initialized (also as initialisable) when given one.
class TestInstaller : public engine::di::Installer {
public:
    Announcer* announcer = nullptr;
    Initialized* initialized = nullptr;
    TestSettings* settings = nullptr;
    static void Describe(engine::scene::FieldsOf<TestInstaller>& f);
    void InstallBindings(engine::di::Scope& container) override;
};

// Registers the first Announcer found in its scope's tree.
class TreeInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
};

// References to objects, transforms and other components of the scene.
class Linker : public engine::Component {
public:
    engine::SceneObject* target = nullptr;
    engine::Transform* anchor = nullptr;
    Announcer* announcer = nullptr;
    std::vector<engine::Transform*> points;
    float ratio = 1.0f;
    static void Describe(engine::scene::FieldsOf<Linker>& f);
};

// Checks its own authored value when loaded.
class Guarded : public engine::Component {
public:
    int limit = 0;
    static void Describe(engine::scene::FieldsOf<Guarded>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;
};

// Must start before the others (start order -10).
class EarlyStarter : public engine::Component {
protected:
    void Start() override;
};

// A registry with the types above, the way the game registers its own.
const engine::scene::Registry& TestRegistry();

}  // namespace testing_support
