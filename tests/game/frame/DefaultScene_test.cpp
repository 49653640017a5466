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
    fixture.world().time().SetTimeScale(0.5f);
    manager.Pause();
    EXPECT_EQ(fixture.world().time().timeScale(), 0.0f);
    fixture.Frames(10);
    EXPECT_EQ(fixture.world().time().deltaTime(), 0.0f);
    manager.Resume();
    EXPECT_EQ(fixture.world().time().timeScale(), 1.0f);
}

// Records whose invariants the scene check enforces.
struct BrokenRecord {
    const char* name;
    const char* record;
    const char* error;
};

void PrintTo(const BrokenRecord& broken, std::ostream* os) {
    *os << broken.name << ": " << broken.error;
}

class RecordInvariants : public ::testing::TestWithParam<BrokenRecord> {};

TEST_P(RecordInvariants, AreReportedAtTheRecord) {
    RuntimeFixture fixture(GameRegistry());
    const std::string scene = std::string(R"({"records": {)") + GetParam().record + "}}";
    try {
        fixture.Load(scene);
        FAIL() << "expected a load error";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordInvariants,
    ::testing::Values(
        BrokenRecord{"StonesInExchangeOrder", R"("q": {"type": "StoneDSSO", "stoneType": "QRZ"},
                        "j": {"type": "StoneDSSO", "stoneType": "JSP"},
                        "h": {"type": "StoneDSSOsHolderSO", "StoneDSSOs": ["q", "j", "j"]})",
                     "$.records.h.StoneDSSOs[0]: must describe JSP (the exchange prices kinds by "
                     "position), but record \"q\" is QRZ"},
        BrokenRecord{"OneLadderPerUpgrade",
                     R"("u": {"type": "UpgradesSO", "UpgradeSOsHolders": [{"UpgradeSOs": []}]})",
                     "$.records.u.UpgradeSOsHolders: needs exactly one ladder per upgrade"},
        BrokenRecord{"UniquePoolTags", R"("p": {"type": "PoolObjectsSO", "PoolObjects": [
                        {"tag": "StoneLoot_JSP"}, {"tag": "StoneLoot_JSP"}]})",
                     "$.records.p.PoolObjects[1].tag: tag StoneLoot_JSP appears more than once"},
        BrokenRecord{"TwoLevelsAtLeast",
                     R"("l": {"type": "PlayerLevelSettingsSO", "XpLevel": [0]})",
                     "$.records.l.XpLevel: needs at least 2 entries"},
        BrokenRecord{"PositiveMaxHP", R"("m": {"type": "MineBaseSettingsSO", "MaxHP": 0})",
                     "$.records.m.MaxHP: must be at least 1"},
        BrokenRecord{"EveryAdvertKindTimed", R"("a": {"type": "AdSettingsSO", "AdTimes": [3]})",
                     "$.records.a.AdTimes: needs an entry for every advert kind"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
