// Every test of the test binary saves into a directory of its own, never into the saved progress
// of whoever runs the tests: the data directory points at a fresh temporary one for the run.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataDirectory.h"

namespace {

class TemporaryDataDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "gemisles-tests-XXXXXX";
        dir_ = ::mkdtemp(pattern.data());
        engine::DataDirectory::Override(dir_);
    }
    void TearDown() override {
        engine::DataDirectory::ClearOverride();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new TemporaryDataDirectory);

}  // namespace
