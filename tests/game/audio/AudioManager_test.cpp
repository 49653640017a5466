/*
 * Checks how AudioManager picks a clip and a sound source for each AudioType, and how the sound
 * setting gates it. The scene gives the manager three pool sources for ordinary sounds and a
 * dedicated source each for the jeweler and the exchange. The manager starts switched off, so the
 * cases that need sound turn it on first, by calling its handler or by raising the settings
 * panel's event. What plays is read from the sources themselves, and from the "sound" trace lines
 * where the plays and stops must be counted in order. The last case loads faulty scene data and
 * compares the error messages.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/di/Installer.h"
#include "engine/di/Scope.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "game/ui/UISettingsManager.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::audio::SoundSource;
using testing_support::RuntimeFixture;

// The exchange source plays the long win clip once, so that a restart shows in how long it lasts.
constexpr const char* AUDIO_SCENE = R"({"objects": [
  {"name": "Settings", "components": [{"type": "ExternalSettings"}]},
  {"name": "Audio", "components": [
    {"type": "AudioManager",
     "audioSources_Normal": ["Audio/0", "Audio/1", "Audio/2"],
     "audioSource_Jeweler": "Audio/Jeweler", "audioSource_Exchange": "Audio/Exchange",
     "ui": "ui", "hit0": "hit0", "hit1": "hit1", "swing": "swing", "win": "win",
     "stoneLoot": "stoneLoot", "buy": "buy", "loot": "loot"}],
   "children": [
    {"name": "0", "components": [{"type": "SoundSource"}]},
    {"name": "1", "components": [{"type": "SoundSource"}]},
    {"name": "2", "components": [{"type": "SoundSource"}]},
    {"name": "Jeweler", "components": [{"type": "SoundSource", "clip": "jeweler", "loop": true}]},
    {"name": "Exchange", "components": [{"type": "SoundSource", "clip": "win"}]}]}
]})";

// The settings panel whose sound switch the audio manager follows, kept out of the scene under
// test so that the panel's own collaborators are not needed.
UISettingsManager& Settings() {
    // Both statics last until the program ends, so the cases share one panel, while each manager
    // under test goes away with its own fixture.
    static engine::World world;
    static UISettingsManager& settings =
        world.scene().CreateObject("Settings").AddComponent<UISettingsManager>();
    return settings;
}

class ExternalSettings : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override {
        // Makes the panel available to the scene's container, so that the manager can be given a
        // UISettingsManager although its own scene holds none.
        container.BindInstance(&Settings());
    }
};

const engine::scene::Registry& Registry() {
    // Built once, on first use: the game's types plus ExternalSettings, which AUDIO_SCENE names as
    // a component type.
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        RegisterGameTypes(r);
        r.Component<ExternalSettings>("ExternalSettings");
        return r;
    }();
    return registry;
}

// Keeps the "sound" lines of the trace.
class SoundLines : public engine::TraceWriter {
public:
    // Trace holds a single writer. Construction takes that place and destruction sets it to null
    // rather than to an earlier writer, so only one of these should be alive at a time.
    SoundLines() { engine::Trace::SetWriter(this); }
    ~SoundLines() override { engine::Trace::SetWriter(nullptr); }
    void Write(std::string_view kind, std::string_view body) override {
        if (kind == "sound") {
            lines.emplace_back(body);
        }
    }
    std::vector<std::string> lines;
};

// The cases compare clips by address, so they rely on the library returning the same object for a
// name each time.
const engine::audio::SoundClip* Clip(const char* name) {
    return engine::audio::ClipLibrary::Find(name);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Load(AUDIO_SCENE);
        audio = &fixture.Get<AudioManager>("Audio");
    }
    SoundSource& Source(const std::string& name) {
        return fixture.Get<SoundSource>("Audio/" + name);
    }
    // What the pool sources play, by clip name; "-" for a silent source.
    std::vector<std::string> Pool() {
        std::vector<std::string> out;
        for (const char* name : {"0", "1", "2"}) {
            SoundSource& s = Source(name);
            // isPlaying is asked first because the pool sources have no clip in the scene data,
            // and clip() is dereferenced here.
            out.push_back(s.isPlaying() ? s.clip()->name() : "-");
        }
        return out;
    }
    using Pooled = std::vector<std::string>;

    RuntimeFixture fixture{Registry()};
    // Owned by the fixture's scene; null until SetUp has loaded it.
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, SilentUntilTheSoundSettingTurnsItOn) {
    SoundLines trace;
    EXPECT_FALSE(audio->canPlay());
    // Covers the values 0 to 8; 9 is the first one outside the table, as the next case uses it.
    for (int at = 0; at < 9; ++at) {
        audio->PlayAudio(static_cast<AudioType>(at));
    }
    audio->PlayAudio_UI();
    audio->PlayAudio_HIT();
    EXPECT_EQ(Pool(), (Pooled{"-", "-", "-"}));
    EXPECT_FALSE(Source("Jeweler").isPlaying());
    EXPECT_FALSE(Source("Exchange").isPlaying());
    EXPECT_TRUE(trace.lines.empty());

    // The settings panel's sound switch reaches the manager through its event.
    Settings().OnSFXSettingsChanged.Raise(true);
    EXPECT_TRUE(audio->canPlay());
    audio->PlayAudio_UI();
    EXPECT_EQ(Pool(), (Pooled{"ui", "-", "-"}));
    EXPECT_EQ(trace.lines, std::vector<std::string>{R"("type":"UI","action":"play")"});
}

TEST_F(AudioManagerTest, EachTypePlaysItsClipAndValuesOutsideTheTablePlayNothing) {
    audio->UISettingsManager_OnSFXSettingsChanged(true);
    // Hit is left out because it draws one of two clips, Jeweler and Exchange because they play on
    // sources of their own.
    const std::vector<std::pair<AudioType, const char*>> table = {
        {AudioType::UI, "ui"},   {AudioType::Swing, "swing"},
        {AudioType::Win, "win"}, {AudioType::StoneLoot, "stoneLoot"},
        {AudioType::Buy, "buy"}, {AudioType::Loot, "loot"},
    };
    for (const auto& [at, clip] : table) {
        audio->PlayAudio(at);
        EXPECT_EQ(Source("0").clip(), Clip(clip)) << engine::EnumName(at);
        // Makes source 0 the first idle one again; without this the second sound would land on
        // source 1 and the check above would read a stale clip.
        Source("0").Stop();
    }
    audio->PlayAudio(static_cast<AudioType>(9));
    audio->PlayAudio(static_cast<AudioType>(-1));
    // Source 0 was stopped in the loop, so a clip name here could only come from the two calls
    // above.
    EXPECT_EQ(Pool(), (Pooled{"-", "-", "-"}));
}

TEST_F(AudioManagerTest, PoolTakesTheFirstIdleSourceElseCutsOffTheFirst) {
    audio->UISettingsManager_OnSFXSettingsChanged(true);
    audio->PlayAudio(AudioType::Win);
    audio->PlayAudio(AudioType::Win);
    EXPECT_EQ(Pool(), (Pooled{"win", "win", "-"}));

    // Sources 0 and 2 idle, 1 busy: source 0.
    Source("0").Stop();
    audio->PlayAudio(AudioType::Buy);
    EXPECT_EQ(Pool(), (Pooled{"buy", "win", "-"}));

    // The click and the purchase sound together, on the next free sources.
    audio->PlayAudio(AudioType::UI);
    EXPECT_EQ(Pool(), (Pooled{"buy", "win", "ui"}));

    // All busy: source 0's sound is replaced.
    audio->PlayAudio(AudioType::Loot);
    EXPECT_EQ(Pool(), (Pooled{"loot", "win", "ui"}));

    // A finished one-shot frees its source: the click lasts 0.06 s.
    fixture.Seconds(0.1);
    audio->PlayAudio(AudioType::StoneLoot);
    // The loot and win sounds outlast the 0.1 s, so source 2 is the first idle one.
    EXPECT_EQ(Pool(), (Pooled{"loot", "win", "stoneLoot"}));
}

TEST_F(AudioManagerTest, SwitchingOffBlocksNewSoundsButStopStillWorks) {
    SoundLines trace;
    audio->UISettingsManager_OnSFXSettingsChanged(true);
    audio->PlayAudio(AudioType::Win);
    audio->PlayAudio(AudioType::Jeweler);
    audio->PlayAudio(AudioType::Exchange);
    audio->UISettingsManager_OnSFXSettingsChanged(false);

    audio->PlayAudio(AudioType::UI);
    EXPECT_EQ(Pool(), (Pooled{"win", "-", "-"}));  // what was playing runs on
    EXPECT_TRUE(Source("Jeweler").isPlaying());

    // Stopping is not gated by the setting. The jeweler's clip loops, so once started it would
    // never end by itself if the switch blocked this call too.
    audio->StopAudio(AudioType::Exchange);
    audio->StopAudio(AudioType::Jeweler);
    EXPECT_FALSE(Source("Exchange").isPlaying());
    EXPECT_FALSE(Source("Jeweler").isPlaying());
    // A source already silent is not heard stopping.
    audio->StopAudio(AudioType::Jeweler);
    // Three plays and two stops: the UI sound asked for while switched off leaves no line, and
    // neither does the second stop of the jeweler.
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{
                  R"("type":"Win","action":"play")", R"("type":"Jeweler","action":"play")",
                  R"("type":"Exchange","action":"play")", R"("type":"Exchange","action":"stop")",
                  R"("type":"Jeweler","action":"stop")"}));
}

TEST_F(AudioManagerTest, StopOfAnyOtherTypeDoesNothing) {
    audio->UISettingsManager_OnSFXSettingsChanged(true);
    audio->PlayAudio(AudioType::Win);
    audio->PlayAudio(AudioType::Jeweler);
    audio->PlayAudio(AudioType::Exchange);
    // The seven types without a dedicated source. Win is the telling one: it is sounding on source
    // 0 when its own stop is asked for, and must play on.
    for (AudioType at : {AudioType::UI, AudioType::Hit, AudioType::Swing, AudioType::Win,
                         AudioType::StoneLoot, AudioType::Buy, AudioType::Loot}) {
        audio->StopAudio(at);
    }
    audio->StopAudio(static_cast<AudioType>(9));
    EXPECT_EQ(Pool(), (Pooled{"win", "-", "-"}));
    EXPECT_TRUE(Source("Jeweler").isPlaying());
    EXPECT_TRUE(Source("Exchange").isPlaying());
}

TEST_F(AudioManagerTest, DedicatedSourceRestartsFromTheBeginning) {
    audio->UISettingsManager_OnSFXSettingsChanged(true);
    audio->PlayAudio(AudioType::Exchange);  // the win clip, 1.8 s, once
    fixture.Seconds(1.0);
    audio->PlayAudio(AudioType::Exchange);
    fixture.Seconds(1.5);  // 2.5 s after the first start
    // Without a restart the clip would have ended at 1.8 s. Restarted at 1.0 s it runs until 2.8
    // s, so it still sounds at 2.5 s and is silent at 3.0 s.
    EXPECT_TRUE(Source("Exchange").isPlaying());
    fixture.Seconds(0.5);
    EXPECT_FALSE(Source("Exchange").isPlaying());
    EXPECT_EQ(Pool(), (Pooled{"-", "-", "-"}));  // never on a pool source
}

TEST_F(AudioManagerTest, HitDrawsEitherVariantFromTheGamesRandomSource) {
    audio->UISettingsManager_OnSFXSettingsChanged(true);
    // The expected clips are drawn first, then the same seed is set again so that the manager's
    // draws repeat the sequence. This holds only if each hit takes exactly one Range(0, 2) draw,
    // with 0 for hit0 and 1 for hit1; an extra draw would shift all later ones.
    engine::Random::InitState(7);
    std::vector<const engine::audio::SoundClip*> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back(engine::Random::Range(0, 2) == 0 ? Clip("hit0") : Clip("hit1"));
    }
    engine::Random::InitState(7);
    std::vector<const engine::audio::SoundClip*> heard;
    for (int i = 0; i < 40; ++i) {
        // Alternates the two ways to play a hit, which shows that both draw from the same
        // sequence.
        if (i % 2 == 0) {
            audio->PlayAudio(AudioType::Hit);
        } else {
            audio->PlayAudio_HIT();
        }
        heard.push_back(Source("0").clip());
        Source("0").Stop();
    }
    EXPECT_EQ(heard, expected);
    // Makes sure that the seed yields both variants; otherwise a manager that always played one
    // clip could match the expected list.
    EXPECT_NE(std::count(heard.begin(), heard.end(), Clip("hit0")), 0);
    EXPECT_NE(std::count(heard.begin(), heard.end(), Clip("hit1")), 0);
}

// Loads the scene in a fixture of its own and returns the loader's messages, or an empty list when
// the load succeeds. Any other exception passes through and fails the case.
std::vector<std::string> LoadErrors(const std::string& scene) {
    RuntimeFixture fixture(GameRegistry());
    try {
        fixture.Load(scene);
    } catch (const engine::scene::SceneLoadError& e) {
        return e.errors();
    }
    return {};
}

TEST(AudioManagerData, EmptyPoolAndMissingDedicatedSourcesAreSceneDataErrors) {
    const auto errors = LoadErrors(R"({"objects": [{"name": "Audio", "components": [
        {"type": "AudioManager", "audioSources_Normal": []}]}]})");
    const std::string at = "test.json: $.objects[0].components[0].";
    // One load must report all three faults, each under the JSON path of its field, so loading
    // cannot stop at the first. The list is compared whole: the clip names and the settings panel,
    // also absent from this scene, must add no message.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  at + "audioSources_Normal: needs at least one sound source (when all are busy, "
                       "the first is reused)",
                  at + "audioSource_Jeweler: must name the sound source of the jeweler delivery",
                  at + "audioSource_Exchange: must name the sound source of the exchange "
                       "counting"}));
}

}  // namespace
