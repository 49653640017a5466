/*
 * Checks how the game treats bad numbers and broken references in its scene data, by changing one
 * value of the shipped main scene per case and loading the result. A table row names the change;
 * EditedMainScene applies it to a freshly read copy and returns the scene as text, which goes to
 * LoadSceneText. One table holds changes that must stop the load with a SceneLoadError, the other
 * changes that must load, run for some frames and leave at most one warning. Rows share no state,
 * since each test builds its own runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/Runtime.h"
#include "engine/scene/ComposedScene.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// One change to the shipped scene: the value at `pointer` (a JSON pointer, below the first
// component of type `component` when one is named) replaced by `value`, or removed when `value`
// is null.
struct SceneEdit {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    // Empty, not null, when the pointer starts at the scene's root: its first character is read
    // without a check.
    const char* component;
    const char* pointer;
    // JSON text, so a string value carries its own quotes: "\"Coins\"" and not "Coins".
    const char* value;
    // A part of the message to look for. Among the harmless rows an empty text means that no
    // warning may appear at all.
    const char* expected;
};

// googletest finds this overload through the argument's namespace and describes a failing row with
// it instead of dumping the struct's bytes. The value is left out, as it may be null.
void PrintTo(const SceneEdit& edit, std::ostream* os) {
    *os << edit.name << ": " << edit.expected;
}

// The JSON pointer of the first component of `type` in `scene`'s objects or templates.
std::optional<std::string> FirstComponent(const Json& node, const std::string& type,
                                          const std::string& at) {
    // value() throws on anything but an object, so the kind of node is tested first.
    if (node.is_object() && node.value("type", "") == type) {
        return at;
    }
    // A scalar iterates as a single element, itself, and has no key, so the search goes down only
    // into objects and arrays.
    if (node.is_object() || node.is_array()) {
        // Depth first, a node before its children. nlohmann::json keeps an object's keys sorted,
        // so "first" follows key order there, not the order in the file, and index order in
        // arrays.
        for (auto it = node.begin(); it != node.end(); ++it) {
            // An array element is addressed by its index: the third element under key "a" adds
            // "/a/2" to the path.
            const std::string key =
                node.is_array() ? std::to_string(std::distance(node.begin(), it)) : it.key();
            if (auto found = FirstComponent(*it, type, at + "/" + key)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::string EditedMainScene(const SceneEdit& edit) {
    Json scene = engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
    std::string pointer = edit.pointer;
    if (*edit.component != '\0') {
        const auto at = FirstComponent(scene, edit.component, "");
        // An ASSERT needs a function returning void, so a missing component is recorded as a
        // failure here and the edit carries on from the root.
        EXPECT_TRUE(at.has_value()) << edit.component;
        pointer = at.value_or("") + pointer;
    }
    const Json::json_pointer target(pointer);
    if (edit.value == nullptr) {
        // Erasing by name works on object members only, so a row without a value must point at a
        // member, not at an array element.
        scene[target.parent_pointer()].erase(target.back());
    } else {
        // A non-const lookup creates a missing last member instead of failing, and a last token of
        // "-" appends to an array.
        scene[target] = Json::parse(edit.value);
    }
    return scene.dump();
}

class RefusedSceneValues : public ::testing::TestWithParam<SceneEdit> {};

// What would overflow a sum, exhaust memory or time, or fail in play stops the load with the
// file and the JSON path.
TEST_P(RefusedSceneValues, StopTheLoadWithTheFileAndPath) {
    engine::Runtime runtime(GameRegistry());
    try {
        runtime.LoadSceneText(EditedMainScene(GetParam()), "main.json", GEM_ASSETS_DIR "/scenes");
        // Reached only if the load succeeded. An exception of another type is not caught below,
        // and googletest reports it as a failure too.
        FAIL() << "expected a load error";
    } catch (const engine::scene::SceneLoadError& e) {
        // Checked apart from the row's text, because rows that name a component leave out the path
        // in front of it: ".burstCount: ..." alone would not show that the file and root were
        // given.
        EXPECT_THAT(e.what(), HasSubstr(std::string("main.json: $.")));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().expected));
    }
}

// Pointers and messages write the same place differently: /records/playerLevelSettings/XpLevel/3
// is reported as $.records.playerLevelSettings.XpLevel[3]. Texts starting with a colon follow a
// path that the row does not spell out. Retagging the first image as "Coin" is expected to fail
// for the "Backpack" image that is then missing.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSceneValues,
    ::testing::Values(
        SceneEdit{"StoneValueAtIntMax", "", "/records/stoneQRZ/Value", "2147483647",
                  "$.records.stoneQRZ.Value: expected 0 to 1000000 coins a stone, got 2147483647"},
        SceneEdit{"NegativeStoneValue", "", "/records/stoneJSP/Value", "-1",
                  "$.records.stoneJSP.Value: expected 0 to 1000000 coins a stone, got -1"},
        SceneEdit{"NegativeGatePrice", "", "/records/bridge1/BaseCost", "-5",
                  "$.records.bridge1.BaseCost: expected 0 to 1000000000 coins, got -5"},
        SceneEdit{"NegativeUpgradeCost", "",
                  "/records/upgrades/UpgradeSOsHolders/0/UpgradeSOs/1/Cost", "-40",
                  "$.records.upgrades.UpgradeSOsHolders[0].UpgradeSOs[1].Cost: expected 0 to "
                  "1000000000 coins, got -40"},
        SceneEdit{"XPGainAtIntMax", "", "/records/rockJSP/XPGain", "2147483647",
                  "$.records.rockJSP.XPGain: expected 0 to 1000000 experience"},
        SceneEdit{"XpLevelEntryAtIntMin", "", "/records/playerLevelSettings/XpLevel/3",
                  "-2147483648", "$.records.playerLevelSettings.XpLevel[3]: expected 0 to"},
        SceneEdit{"RockOfABillionHits", "", "/records/rockLAP/MaxHP", "999999999",
                  "$.records.rockLAP.MaxHP: expected 1 to 500 hits"},
        SceneEdit{"PoolOfAMillion", "", "/records/poolObjects/PoolObjects/0/initialSize", "1000000",
                  "$.records.poolObjects.PoolObjects[0].initialSize: expected 0 to 10000"},
        SceneEdit{"BackpackPastTheBound", "", "/records/backpackSettings/EachUpgradeEffect",
                  "2147483647", "$.records.backpackSettings.EachUpgradeEffect: expected at most"},
        SceneEdit{"AdvertOfABillionSeconds", "", "/records/adSettings/AdTimes/1", "1e9",
                  "$.records.adSettings.AdTimes[1]: expected at most 3600 seconds"},
        SceneEdit{"TimeBeyondAFloat", "", "/records/lootSpawnSettings/LootEffectTime_Seconnds",
                  "1e308",
                  "$.records.lootSpawnSettings.LootEffectTime_Seconnds: expected a number "
                  "within the float range"},
        SceneEdit{"BurstAtIntMax", "ParticleSystem", "/burstCount", "2147483647",
                  ".burstCount: expected 1 to 10000 particles a burst"},
        SceneEdit{"AMillionStonesAHit", "MineManager", "/eachHitLootDropCount", "1000000",
                  ".eachHitLootDropCount: expected at most 20 stones a hit"},
        SceneEdit{"TextEntryWithoutItsText", "UIElementControllerCollection", "/Texts/0/Text",
                  nullptr,
                  ": writes the text tagged \"Coin\", whose Texts entry has no Text label"},
        SceneEdit{"PanelWithoutItsObject", "UICollection", "/UIDatas/5/UIGO", nullptr,
                  ": shows and hides the panel of UIType ad, whose UIData has no UIGO"},
        SceneEdit{"MisspeltTextTag", "UIElementControllerCollection", "/Texts/0/Tag", "\"Coins\"",
                  ": writes the text tagged \"Coin\", but no UIElementControllerCollection has a "
                  "Texts entry with that Tag"},
        SceneEdit{"ImageTagInTheTextTable", "UIElementControllerCollection", "/Images/0/Tag",
                  "\"Coin\"", ": writes the fill of the image tagged \"Backpack\""},
        SceneEdit{"PanelWithoutItsUIType", "UICollection", "/UIDatas/1/UIType", nullptr,
                  ": shows and hides the panel of UIType win, but no UICollection has a UIData of "
                  "that type"},
        SceneEdit{"PanelTypeTwice", "UICollection", "/UIDatas/0/UIType", "\"shop\"",
                  ": shows and hides the panel of UIType shop, but the UICollection has 2 UIData "
                  "of that type"}),
    [](const auto& info) { return std::string(info.param.name); });

class HarmlessSceneValues : public ::testing::TestWithParam<SceneEdit> {};

// What harms nothing loads, plays, and is reported (when it is likely a mistake) as a warning at
// its path.
TEST_P(HarmlessSceneValues, LoadAndPlayWithAWarning) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.runtime().LoadSceneText(EditedMainScene(GetParam()), "main.json",
                                    GEM_ASSETS_DIR "/scenes");
    // Runs the game on the edited values, so that one which loads but throws in play fails the
    // test as well.
    fixture.Frames(30);
    // An empty text is part of every string, so HasSubstr could not express "no warning".
    if (*GetParam().expected == '\0') {
        EXPECT_THAT(fixture.runtime().warnings(), ::testing::IsEmpty());
    } else {
        // ElementsAre with one matcher demands exactly one warning, so the shipped scene must give
        // none of its own.
        EXPECT_THAT(fixture.runtime().warnings(),
                    ::testing::ElementsAre(HasSubstr(GetParam().expected)));
    }
}

// The "-" in the first row appends a fourth record, which is why the warning names index 3. An
// interval of 0 is accepted silently, while -5 loads with a warning.
INSTANTIATE_TEST_SUITE_P(
    Table, HarmlessSceneValues,
    ::testing::Values(
        SceneEdit{"FourthStoneRecord", "", "/records/stones/StoneDSSOs/-", "\"stoneJSP\"",
                  "main.json: $.records.stones.StoneDSSOs[3]: warning: only the first 3 records "
                  "are read"},
        SceneEdit{"AnalyticsEveryFrame", "AnalyticsManager", "/eventSendFrequency_Seconds", "0",
                  ""},
        SceneEdit{"NegativeAnalyticsInterval", "AnalyticsManager", "/eventSendFrequency_Seconds",
                  "-5", ".eventSendFrequency_Seconds: warning: is negative"},
        SceneEdit{"NegativeTickDelayReduction", "ExpandCollisionManager", "/tickDelayReduction",
                  "-0.01",
                  ".tickDelayReduction: warning: is negative (the pause between payment "
                  "steps grows"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
