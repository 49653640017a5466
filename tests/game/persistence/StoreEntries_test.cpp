#include "game/persistence/StoreEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

std::string Key(int i) {
    // Short keys, kept inside their strings, and long ones, some sharing a beginning.
    return i % 3 == 0 ? "k" + std::to_string(i) : "a rather long key number " + std::to_string(i);
}

// Far more keys than the room made up front: the index grows several times, every key is still
// found, the entries keep the order they were first stored in, and a copy or a moved-to map
// answers the same.
TEST(StoreEntries, KeysAreFoundAndKeepTheirOrderAsTheIndexGrows) {
    constexpr int KEYS = 500;
    StoreEntries entries;
    for (int i = 0; i < KEYS; ++i) {
        const auto [index, changed] = entries.Set(Key(i), StoreValue::Int(i));
        ASSERT_EQ(index, static_cast<std::size_t>(i));
        ASSERT_TRUE(changed);
        ASSERT_FALSE(entries.Append(Key(i / 2), StoreValue::Int(-1))) << "held already: " << i;
    }
    EXPECT_EQ(entries.Find("missing"), nullptr);
    const auto again = entries.Set(Key(77), StoreValue::Int(77));
    EXPECT_EQ(again.index, 77u);
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(entries.Set(Key(78), StoreValue::Int(0)).changed);

    const StoreEntries copy = entries;
    StoreEntries moved = std::move(entries);
    for (const StoreEntries* map : {&copy, static_cast<const StoreEntries*>(&moved)}) {
        ASSERT_EQ(map->Size(), static_cast<std::size_t>(KEYS));
        for (int i = 0; i < KEYS; ++i) {
            EXPECT_EQ(map->All()[static_cast<std::size_t>(i)].key, Key(i));
            const StoreValue* value = map->Find(Key(i));
            ASSERT_NE(value, nullptr) << Key(i);
            EXPECT_EQ(value->number, i == 78 ? 0 : i);
        }
    }
}

}  // namespace
