#include "game/persistence/SavedKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/scene/Registry.h"
#include "game/composition/GameTypes.h"
#include "game/frame/Enums.h"
#include "game/persistence/KeyCase.h"

namespace {

// The file holds its keys lower-cased, so two keys alike but for case would be one entry; and
// each row holds one key for each member of its kind, no more, none twice, so that a key copied
// from one stone's or gate's line to another's cannot pass.
TEST(SavedKeys, KeysAreDistinctAndEachRowHoldsEveryMemberOnce) {
    std::set<std::string> lowered;
    std::map<SavedRow, std::multiset<int>> rows;
    for (const SavedKey& entry : SavedKeys::ALL) {
        EXPECT_TRUE(lowered.insert(LowerCaseKey(entry.key)).second) << entry.key;
        EXPECT_EQ(SavedKeys::Find(LowerCaseKey(entry.key)), &entry) << entry.key;
        if (entry.row != SavedRow::None) {
            rows[entry.row].insert(entry.member);
        }
        EXPECT_TRUE(entry.kind == StoreValue::Kind::Int || entry.kind == StoreValue::Kind::Bool)
            << entry.key;
        EXPECT_TRUE(!entry.Tuned() || entry.kind == StoreValue::Kind::Int) << entry.key;
        EXPECT_LE(entry.least, entry.byDefault) << entry.key;
        EXPECT_TRUE(entry.Tuned() || entry.byDefault <= entry.most) << entry.key;
    }
    const auto members = [](std::size_t count) {
        std::multiset<int> all;
        for (std::size_t i = 0; i < count; ++i) {
            all.insert(static_cast<int>(i));
        }
        return all;
    };
    const std::size_t stoneKinds = engine::EnumNames<StoneType>().size();
    EXPECT_EQ(rows[SavedRow::Stones], members(stoneKinds));
    EXPECT_EQ(rows[SavedRow::JewelerNeed], members(stoneKinds));
    EXPECT_EQ(rows[SavedRow::GateRemainder], members(engine::EnumNames<ExpandType>().size()));
    EXPECT_EQ(SavedKeys::Find("no such key"), nullptr);
}

// An owner is named as scene data names its type, so that a reader can find it.
TEST(SavedKeys, EveryOwnerIsAComponentTypeOfTheGame) {
    for (const SavedKey& entry : SavedKeys::ALL) {
        EXPECT_NE(GameRegistry().Find(entry.owner), nullptr) << entry.key << ": " << entry.owner;
    }
}

// The table of saved keys in docs/saved-progress.md lists the same keys, each with its kind, its
// owner and, where it is not taken from tuning, its default.
TEST(SavedKeys, TheDocumentsTableAgreesWithTheGames) {
    std::ifstream doc(GEM_ASSETS_DIR "/../docs/saved-progress.md");
    ASSERT_TRUE(doc) << "docs/saved-progress.md";
    std::map<std::string, std::vector<std::string>> rows;
    for (std::string line; std::getline(doc, line);) {
        if (!line.starts_with("| `")) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellsOf(line.substr(1));
        for (std::string cell; std::getline(cellsOf, cell, '|');) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        ASSERT_EQ(cells.size(), 5u) << line;
        EXPECT_TRUE(rows.emplace(cells[0], cells).second) << "listed twice: " << line;
    }
    for (const SavedKey& entry : SavedKeys::ALL) {
        const std::string key = "`" + std::string(entry.key) + "`";
        const auto row = rows.find(key);
        if (row == rows.end()) {
            ADD_FAILURE() << entry.key << " is not in the document's table";
            continue;
        }
        const bool isBool = entry.kind == StoreValue::Kind::Bool;
        EXPECT_EQ(row->second[1], isBool ? "bool" : "int") << entry.key;
        EXPECT_EQ(row->second[4], "`" + std::string(entry.owner) + "`") << entry.key;
        if (!entry.Tuned()) {
            const std::string byDefault = isBool ? (entry.byDefault != 0 ? "true" : "false")
                                                 : std::to_string(entry.byDefault);
            EXPECT_EQ(row->second[2], byDefault) << entry.key;
        }
        rows.erase(row);
    }
    for (const auto& [key, cells] : rows) {
        ADD_FAILURE() << key << " is in the document's table but the game saves no such key";
    }
}

}  // namespace
