/*
 * Checks when a sound source counts as playing and what it asks of the sound device, without any
 * real audio. A recording output takes the device's place and writes each request as a line of
 * text into a list held by the fixture. The tests load a small scene, call the sources, step the
 * world by quarter seconds and compare both isPlaying() and the list. The last test loads faulty
 * scene data instead and compares the reported errors.
 */
#include "engine/audio/SoundSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundOutput.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::audio::SoundClip;
using engine::audio::SoundSource;
using testing_support::RuntimeFixture;

// Half a second exactly, so steps of a quarter second land on its end without rounding.
SoundClip HalfSecond() {
    return SoundClip("test.half", std::vector<float>(SoundClip::SAMPLE_RATE / 2, 0.25f));
}

// Built on the first call and shared by the tests after it, so the clip is defined once per
// process. Defining it here puts its name in the library before a scene that uses it can be
// loaded.
const engine::scene::Registry& SoundRegistry() {
    static const engine::scene::Registry registry = [] {
        engine::audio::ClipLibrary::Define("test.half", &HalfSecond);
        engine::scene::Registry r;
        r.Component<SoundSource>("SoundSource");
        return r;
    }();
    return registry;
}

// Writes down what the sources ask of the device.
class RecordingOutput : public engine::audio::SoundOutput {
public:
    // Refers to the test's own list, because the output itself is handed over to the runtime and
    // the test keeps no hold on it.
    std::vector<std::string>& lines;
    explicit RecordingOutput(std::vector<std::string>& into) : lines(into) {}
    void Play(const SoundSource& s, const SoundClip& clip, bool loop, float volume) override {
        // The volume is written as a rounded percentage, which keeps float digits out of the
        // expected texts: 0.5 on the looping source would read "Loop play test.half loop 50".
        lines.push_back(s.gameObject().name() + " play " + clip.name() + (loop ? " loop" : "") +
                        " " + std::to_string(static_cast<int>(std::lround(volume * 100))));
    }
    void Stop(const SoundSource& s) override { lines.push_back(s.gameObject().name() + " stop"); }
    void Release(const SoundSource& s) override {
        lines.push_back(s.gameObject().name() + " release");
    }
    void Hold(bool held) override { lines.push_back(held ? "hold" : "go on"); }
};

constexpr double QUARTER = 0.25;

class SoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In place before the scene is loaded, so that requests made from the load onwards are
        // written down.
        fixture.runtime().UseSoundOutput(std::make_unique<RecordingOutput>(device));
        fixture.Load(R"({"objects": [
          {"name": "Once", "components": [{"type": "SoundSource", "clip": "test.half", "volume": 0.5}]},
          {"name": "Loop", "components": [{"type": "SoundSource", "clip": "test.half", "loop": true}]},
          {"name": "Empty", "components": [{"type": "SoundSource"}]}
        ]})");
    }
    SoundSource& Source(const char* name) { return fixture.Get<SoundSource>(name); }

    // Declared before `fixture` and so destroyed after it: the output inside the runtime refers to
    // this list and may still write to it while the runtime is taken down.
    std::vector<std::string> device;
    RuntimeFixture fixture{SoundRegistry()};
};

TEST_F(SoundSourceTest, PlaysForTheClipsLengthOnRealTime) {
    SoundSource& once = Source("Once");
    EXPECT_FALSE(once.isPlaying());
    once.Play();
    EXPECT_TRUE(once.isPlaying());
    // The time scale stops game time, not sound.
    fixture.world().time().SetTimeScale(0.0f);
    // Two quarter-second steps make up the clip's half second: still playing after the first, over
    // after the second. The single line expected below shows that a clip which runs out sends no
    // stop to the device.
    fixture.Frames(1, QUARTER);
    EXPECT_TRUE(once.isPlaying());
    fixture.Frames(1, QUARTER);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(device, std::vector<std::string>{"Once play test.half 50"});
}

TEST_F(SoundSourceTest, PlayingAgainRestartsFromTheBeginning) {
    SoundSource& once = Source("Once");
    once.Play();
    fixture.Frames(1, QUARTER);
    // The restart comes at 0.25 s, so the clip now ends at 0.75 s instead of 0.5 s. The device
    // gets a second play with no stop between the two.
    once.Play();
    fixture.Frames(1, QUARTER);
    EXPECT_TRUE(
        once.isPlaying());  // half a second after the first start, a quarter after the second
    fixture.Frames(1, QUARTER);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(device.size(), 2u);
}

TEST_F(SoundSourceTest, LoopPlaysUntilStopped) {
    SoundSource& loop = Source("Loop");
    loop.Play();
    // 40 steps of a quarter second are 10 seconds, twenty times the clip's length.
    fixture.Frames(40, QUARTER);
    EXPECT_TRUE(loop.isPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
    loop.Stop();  // a silent source is left alone
    EXPECT_EQ(device, (std::vector<std::string>{"Loop play test.half loop 100", "Loop stop"}));
}

TEST_F(SoundSourceTest, SilentWithoutAClipOrWhenInactive) {
    // Leaves no line in the list: a source without a clip never reaches the device.
    Source("Empty").Play();
    EXPECT_FALSE(Source("Empty").isPlaying());

    SoundSource& loop = Source("Loop");
    loop.Play();
    // Deactivating the object is what sends the one "Loop stop" expected below; the play that
    // follows on the inactive source sends nothing.
    fixture.Object("Loop").SetActive(false);
    EXPECT_FALSE(loop.isPlaying());
    loop.Play();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(device, (std::vector<std::string>{"Loop play test.half loop 100", "Loop stop"}));
}

TEST_F(SoundSourceTest, AnotherClipStopsTheOneThatWasPlaying) {
    SoundSource& loop = Source("Loop");
    loop.Play();
    // Taking the clip away counts as changing it, so the sound that was playing is stopped at
    // once, without a frame in between.
    loop.SetClip(nullptr);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(device.back(), "Loop stop");
}

TEST_F(SoundSourceTest, DestroyedSourceGivesBackItsVoice) {
    // A frame is stepped before the list is looked at. "Once" was never played, so the release
    // does not depend on an earlier play.
    fixture.world().scene().Destroy(fixture.Object("Once"));
    fixture.Frames(1);
    EXPECT_EQ(device.back(), "Once release");
}

// Uses a fixture of its own, as this load is meant to throw. One exception has to carry all three
// errors, in the order of the components, so loading must not give up at the first.
TEST(SoundSourceData, BadClipNameAndVolumeAreReportedWithTheirPaths) {
    RuntimeFixture fixture(SoundRegistry());
    // Stays empty if nothing is thrown, and the size check below then fails the test.
    std::vector<std::string> errors;
    try {
        fixture.Load(R"({"objects": [{"name": "A", "components": [
          {"type": "SoundSource", "clip": "test.hlaf"},
          {"type": "SoundSource", "clip": 3},
          {"type": "SoundSource", "volume": 1.5}]}]})");
    } catch (const engine::scene::SceneLoadError& e) {
        errors = e.errors();
    }
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    // rfind() with position 0 can only match at the very start, so this tests a prefix. The list
    // of known clips after it may hold other names, and is only searched for "test.half".
    EXPECT_EQ(errors[0].rfind(
                  "test.json: $.objects[0].components[0].clip: no sound clip named \"test.hlaf\" "
                  "(known clips: ",
                  0),
              0u)
        << errors[0];
    EXPECT_NE(errors[0].find("test.half"), std::string::npos);
    EXPECT_EQ(errors[1],
              "test.json: $.objects[0].components[1].clip: expected the name of a sound clip, got "
              "the number 3");
    EXPECT_EQ(errors[2].rfind("test.json: $.objects[0].components[2].volume: must be between 0 "
                              "and 1, got 1.5",
                              0),
              0u)
        << errors[2];
}

}  // namespace
