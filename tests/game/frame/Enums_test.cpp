/*
 * Pins the numbers and names of the game's enums, because other code relies on both: stone records
 * are looked up by the number, and scene files spell kinds by name.
 */
#include "game/frame/Enums.h"

#include <gtest/gtest.h>

#include "game/ui/flow/domain/entity/UIType.h"

namespace {

TEST(Enums, ValuesAndNamesFollowDeclarationOrder) {
    EXPECT_EQ(static_cast<int>(StoneType::LAP), 2);
    EXPECT_EQ(engine::EnumName(StoneType::QRZ), "QRZ");
    EXPECT_EQ(engine::EnumCount<PoolObjectTag>(), 6u);
    EXPECT_EQ(engine::EnumName(PoolObjectTag::BackpackStone_LAP), "BackpackStone_LAP");
    EXPECT_EQ(engine::EnumName(UIType::longPickaxeBarGO), "longPickaxeBarGO");
    EXPECT_EQ(static_cast<int>(UIType::settings), 9);
    EXPECT_EQ(static_cast<int>(SaveLoadType::Joystick_BOOL), 12);
    EXPECT_EQ(engine::EnumName(SaveLoadType::Joystick_BOOL), "Joystick_BOOL");
}

TEST(Enums, NameLookupIsExactAndOutOfRangeHasNoName) {
    EXPECT_EQ(engine::EnumFromName<AudioType>("Exchange"), AudioType::Exchange);
    EXPECT_FALSE(engine::EnumFromName<AudioType>("exchange").has_value());
    // One value past each end of the enum: both give an empty name instead of reading outside the
    // name table.
    EXPECT_EQ(engine::EnumName(static_cast<LootType>(2)), "");
    EXPECT_EQ(engine::EnumName(static_cast<LootType>(-1)), "");
}

}  // namespace
