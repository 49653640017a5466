// Every test process keeps its saved progress in a directory of its own, made when the tests
// start and removed when they end: a test never reads what another left behind, and never the
// saved game of whoever runs them. Linked into each test binary as an object, so that it
// registers itself without being named.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataDirectory.h"

namespace {

class FreshDataDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "gemisles-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            FAIL() << "cannot make a data directory for the tests in "
                   << std::filesystem::temp_directory_path();
        }
        dir_ = pattern;
        engine::DataDirectory::Override(dir_);
    }
    void TearDown() override {
        // The store's writer may still be writing there, and would make the directory again.
        engine::DataDirectory::FlushWrites();
        engine::DataDirectory::ClearOverride();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new FreshDataDirectory);

}  // namespace
