/*
 * Implements components that append a text line to one shared journal as their life steps run, so
 * the order of steps can be read back as a list of strings. Describe functions tie string keys to
 * members, and installers put given or found objects into a scope. Announcer and Listener work as
 * a pair: one raises an event in Start, the other records the value if it has subscribed by then.
 * TestRegistry gathers the record and component types under their string names.
 */
#include "tests/support/TestTypes.h"

#include "engine/di/Scope.h"
#include "engine/scene/DataCheck.h"

namespace testing_support {

// The list lives for the whole process and is returned by reference, so Add and Clear change the
// same vector. Lines stay until Clear is called, even across tests.
std::vector<std::string>& Journal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

void Nested::Describe(engine::scene::FieldsOf<Nested>& f) {
    f.Field("depth", &Nested::depth).Field("label", &Nested::label);
}

void TestSettings::Describe(engine::scene::FieldsOf<TestSettings>& f) {
    f.Field("count", &TestSettings::count)
        .Field("speed", &TestSettings::speed)
        .Field("enabled", &TestSettings::enabled)
        .Field("label", &TestSettings::label)
        .Field("flavor", &TestSettings::flavor)
        .Field("offset", &TestSettings::offset)
        .Field("list", &TestSettings::list)
        .Field("nested", &TestSettings::nested)
        .Field("other", &TestSettings::other);
}

// Zero passes; -1 reports an error under the same key that Describe gives the field.
void TestSettings::CheckSceneData(engine::scene::DataCheck& check) const {
    if (count < 0) {
        check.Error("count", "must not be negative");
    }
}

// Lines carry the object's name, not the component's type: an Announcer and a Listener on an
// object named A both write "A.Start".
static std::string Name(const engine::Component& c) {
    return c.gameObject().name();
}

void Announcer::Describe(engine::scene::FieldsOf<Announcer>& f) {
    f.Field("startValue", &Announcer::startValue);
}
void Announcer::Awake() {
    Journal::Add(Name(*this) + ".Awake");
}
void Announcer::OnEnable() {
    Journal::Add(Name(*this) + ".OnEnable");
}
void Announcer::Start() {
    Journal::Add(Name(*this) + ".Start");
    // Raised after the journal line, so anything a handler journals comes later. With the default
    // startValue, a subscribed Listener gets 7 in heard.
    OnPinged.Raise(startValue);
}
void Announcer::OnDisable() {
    Journal::Add(Name(*this) + ".OnDisable");
}
void Announcer::OnDestroy() {
    Journal::Add(Name(*this) + ".OnDestroy");
}

void Listener::Describe(engine::scene::FieldsOf<Listener>& f) {
    f.Receive("announcer", &Listener::announcer);
}
void Listener::Awake() {
    Journal::Add(Name(*this) + ".Awake(" + (announcer != nullptr ? "has" : "no") + " announcer)");
}
void Listener::OnEnable() {
    Journal::Add(Name(*this) + ".OnEnable");
    // Pings raised before this step are not heard. OnDisable removes the same method and object
    // pair.
    announcer->OnPinged.Add<&Listener::Announcer_OnPinged>(this);
}
void Listener::Start() {
    Journal::Add(Name(*this) + ".Start");
}
void Listener::OnDisable() {
    Journal::Add(Name(*this) + ".OnDisable");
    announcer->OnPinged.Remove<&Listener::Announcer_OnPinged>(this);
}

void Gatherer::Describe(engine::scene::FieldsOf<Gatherer>& f) {
    f.ReceiveList("announcers", &Gatherer::announcers);
}

void Initialized::Initialize() {
    Journal::Add(Name(*this) + ".Initialize");
}
void Initialized::Start() {
    Journal::Add(Name(*this) + ".Start");
}

void TestInstaller::Describe(engine::scene::FieldsOf<TestInstaller>& f) {
    f.Field("announcer", &TestInstaller::announcer)
        .Field("initialized", &TestInstaller::initialized)
        .Field("settings", &TestInstaller::settings);
}

// A null field is skipped, so a scene can bind any subset of the three.
void TestInstaller::InstallBindings(engine::di::Scope& container) {
    if (announcer != nullptr) {
        container.BindInstance(announcer);
    }
    if (initialized != nullptr) {
        container.BindInstanceWithInterfaces<Initialized, engine::di::IInitializable>(initialized);
    }
    if (settings != nullptr) {
        container.BindInstance(settings);
    }
}

void TreeInstaller::InstallBindings(engine::di::Scope& container) {
    container.BindFromTree<Announcer>();
}

void Linker::Describe(engine::scene::FieldsOf<Linker>& f) {
    f.Field("target", &Linker::target)
        .Field("anchor", &Linker::anchor)
        .Field("announcer", &Linker::announcer)
        .Field("points", &Linker::points)
        .Field("ratio", &Linker::ratio);
}

void Guarded::Describe(engine::scene::FieldsOf<Guarded>& f) {
    f.Field("limit", &Guarded::limit);
}

void Guarded::CheckSceneData(engine::scene::DataCheck& check) const {
    if (limit < 0) {
        check.Error("limit", "must not be negative");
    }
}

void EarlyStarter::Start() {
    Journal::Add(Name(*this) + ".Start(early)");
}

const engine::scene::Registry& TestRegistry() {
    // Built once, on the first call, then shared. The lambda fills a mutable registry before it
    // becomes const.
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        r.Record<TestSettings>("TestSettings");
        r.Component<Announcer>("Announcer");
        r.Component<Listener>("Listener");
        r.Component<Gatherer>("Gatherer");
        r.Component<Initialized>("Initialized");
        r.Component<TestInstaller>("TestInstaller");
        r.Component<TreeInstaller>("TreeInstaller");
        r.Component<Linker>("Linker");
        // Its journal line ends in "(early)", which sets it apart from other Start lines.
        r.Component<EarlyStarter>("EarlyStarter").startOrder = -10;
        r.Component<Guarded>("Guarded");
        return r;
    }();
    return registry;
}

}  // namespace testing_support
