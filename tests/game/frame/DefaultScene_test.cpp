/*
 * Loads scenes through a fixture that knows the game's types and checks what comes of it: a
 * running world, a load error or a list of warnings. The shipped main scene serves the start-up
 * and time-scale cases, while the record rules use small scenes that hold nothing but records. Two
 * tables share one row type: rows of the first must stop the load, rows of the second must load
 * and leave a warning. In both, the expected text begins with the JSON path of the offending
 * value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "game/frame/TimeScaleManager.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/frame/tuning/StoneDSSOsHolderSO.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using ::testing::HasSubstr;
using testing_support::RuntimeFixture;

TEST(DefaultScene, LoadsComposesAndStarts) {
    RuntimeFixture fixture(GameRegistry());
    fixture.runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    EXPECT_EQ(fixture.world().time().targetFrameRate(), 60);
    EXPECT_EQ(fixture.world().scene().name(), "main");
    auto* stones =
        dynamic_cast<StoneDSSOsHolderSO*>(fixture.runtime().sceneDocument()->FindRecord("stones"));
    ASSERT_NE(stones, nullptr);
    EXPECT_EQ(stones->StoneDSSOs().at(1)->stoneType, StoneType::QRZ);
}

TEST(TimeScaleManager, ResumeSetsOneWhateverTheScaleBefore) {
    RuntimeFixture fixture(GameRegistry());
    fixture.runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    auto& manager = fixture.Get<TimeScaleManager>("Game");
    // Starts from 0.5 so that a Resume restoring the earlier scale would be told apart from one
    // that sets 1.
    fixture.world().time().SetTimeScale(0.5f);
    manager.Pause();
    EXPECT_EQ(fixture.world().time().timeScale(), 0.0f);
    // deltaTime belongs to a frame, so frames are run under the zero scale before it is read.
    fixture.Frames(10);
    EXPECT_EQ(fixture.world().time().deltaTime(), 0.0f);
    manager.Resume();
    EXPECT_EQ(fixture.world().time().timeScale(), 1.0f);
}

// Records that would index out of range or miss an object: the scene check refuses them.
struct BrokenRecord {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    // One or more members of the records object, without the enclosing braces, which the tests
    // add.
    const char* record;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints a row with it instead of dumping
// the struct's bytes.
void PrintTo(const BrokenRecord& broken, std::ostream* os) {
    *os << broken.name << ": " << broken.error;
}

class RecordInvariants : public ::testing::TestWithParam<BrokenRecord> {};

TEST_P(RecordInvariants, AreReportedAtTheRecord) {
    RuntimeFixture fixture(GameRegistry());
    const std::string scene = std::string(R"({"records": {)") + GetParam().record + "}}";
    try {
        fixture.Load(scene);
        // Reached only when the load went through. FAIL records the failure and returns, so the
        // handler below does not swallow it; an exception of another type escapes and fails the
        // test too.
        FAIL() << "expected a load error";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().error));
    }
}

// NegativePrice gives two ladders, so the count rule that OneLadderPerUpgrade breaks with one is
// met and the Cost of -5 is what is refused. Indexes in the paths count from 0: its second step is
// UpgradeSOs[1].
INSTANTIATE_TEST_SUITE_P(
    Table, RecordInvariants,
    ::testing::Values(
        BrokenRecord{"OneLadderPerUpgrade",
                     R"("u": {"type": "UpgradesSO", "UpgradeSOsHolders": [{"UpgradeSOs": []}]})",
                     "$.records.u.UpgradeSOsHolders: needs exactly one ladder per upgrade"},
        BrokenRecord{"UniquePoolTags", R"("p": {"type": "PoolObjectsSO", "PoolObjects": [
                        {"tag": "StoneLoot_JSP"}, {"tag": "StoneLoot_JSP"}]})",
                     "$.records.p.PoolObjects[1].tag: tag StoneLoot_JSP appears more than once"},
        BrokenRecord{"TwoLevelsAtLeast",
                     R"("l": {"type": "PlayerLevelSettingsSO", "XpLevel": [0]})",
                     "$.records.l.XpLevel: needs at least 2 entries"},
        BrokenRecord{"EveryAdvertKindTimed", R"("a": {"type": "AdSettingsSO", "AdTimes": [3]})",
                     "$.records.a.AdTimes: needs an entry for every advert kind"},
        BrokenRecord{"EveryStoneKindPriced", R"("j": {"type": "StoneDSSO"},
                        "h": {"type": "StoneDSSOsHolderSO", "StoneDSSOs": ["j", "j"]})",
                     "$.records.h.StoneDSSOs: needs one record per stone kind"},
        BrokenRecord{"NegativePrice", R"("u": {"type": "UpgradesSO",
                        "UpgradeSOsHolders": [{"UpgradeSOs": [{}, {"Cost": -5}]},
                                              {"UpgradeSOs": [{"UpgradeType": "BackpackSpace"}]}]})",
                     "$.records.u.UpgradeSOsHolders[0].UpgradeSOs[1].Cost: expected 0 to "
                     "1000000000 coins, got -5"},
        BrokenRecord{"NegativeGatePrice", R"("g": {"type": "ExpandDSSO", "BaseCost": -1})",
                     "$.records.g.BaseCost: expected 0 to 1000000000 coins, got -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values that are likely mistakes but harm nothing: they load as authored, with a warning at
// their path.
class RecordWarnings : public ::testing::TestWithParam<BrokenRecord> {};

TEST_P(RecordWarnings, LoadAsAuthoredAndAreReported) {
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(std::string(R"({"records": {)") + GetParam().record + "}}");
    // Reaching this line already shows that the load did not throw. Contains lets other warnings
    // stand beside the expected one.
    EXPECT_THAT(fixture.runtime().warnings(), ::testing::Contains(HasSubstr(GetParam().error)));
}

// NegativeAdvertLength lists two times, where the single one of EveryAdvertKindTimed is refused,
// so the load gets as far as warning about the -5. LadderStepOfAnotherUpgrade labels both ladders
// BackpackSpace, and the step in the first, the place of MagnetRadius, is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordWarnings,
    ::testing::Values(
        BrokenRecord{"LadderStepOfAnotherUpgrade", R"("u": {"type": "UpgradesSO",
                        "UpgradeSOsHolders": [{"UpgradeSOs": [{"UpgradeType": "BackpackSpace"}]},
                                              {"UpgradeSOs": [{"UpgradeType": "BackpackSpace"}]}]})",
                     "$.records.u.UpgradeSOsHolders[0].UpgradeSOs[0].UpgradeType: warning: is "
                     "not MagnetRadius"},
        BrokenRecord{"NegativeCapacity",
                     R"("b": {"type": "BackpackSettingsSO", "StartingCapacity": -3})",
                     "$.records.b.StartingCapacity: warning: is negative"},
        BrokenRecord{"NegativeRequirement",
                     R"("j": {"type": "JewelryBaseSettingsSO", "qrzReq": -1})",
                     "$.records.j.qrzReq: warning: is negative"},
        BrokenRecord{"NegativeTime",
                     R"("c": {"type": "CommonSettingsSO", "InteractionTickDelay_Seconds": -0.5})",
                     "$.records.c.InteractionTickDelay_Seconds: warning: is negative"},
        BrokenRecord{"NegativeAdvertLength", R"("a": {"type": "AdSettingsSO", "AdTimes": [3, -5]})",
                     "$.records.a.AdTimes[1]: warning: is negative"},
        BrokenRecord{"RockWithoutHits", R"("m": {"type": "MineBaseSettingsSO", "MaxHP": 0})",
                     "$.records.m.MaxHP: warning: is below 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoneRecords, ArePricedByPositionWhateverKindTheySay) {
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(R"({"records": {
        "j": {"type": "StoneDSSO", "stoneType": "JSP", "Value": 1},
        "alsoJ": {"type": "StoneDSSO", "stoneType": "JSP", "Value": 7},
        "l": {"type": "StoneDSSO", "stoneType": "LAP", "Value": 20},
        "h": {"type": "StoneDSSOsHolderSO", "StoneDSSOs": ["j", "alsoJ", "l"]}}})");
    const auto* holder =
        dynamic_cast<StoneDSSOsHolderSO*>(fixture.runtime().sceneDocument()->FindRecord("h"));
    ASSERT_NE(holder, nullptr);
    // The index of QRZ is 1, so the lookup lands on alsoJ with its Value of 7, though that record
    // calls itself JSP.
    EXPECT_EQ(holder->StoneDSSOs().at(engine::Index(StoneType::QRZ))->Value, 7);
    // ElementsAre demands exactly this one warning: j and l agree with their places, so they must
    // draw none.
    EXPECT_THAT(fixture.runtime().warnings(),
                ::testing::ElementsAre(HasSubstr(
                    "$.records.h.StoneDSSOs[1]: warning: record \"alsoJ\" says JSP, but element 1 "
                    "is priced as QRZ")));
}

}  // namespace
