#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/apps/gemisles/GemislesProcess.h"

namespace {

// What a bot's whole game leaves behind, written in tests/data/bot/golden.json: for each kind
// of trace line, how many there were and a digest of their bytes in order, and a digest of the
// store file at the end. Refactoring never changes a byte of either; a change to how the game
// plays does, on purpose: look at what changed (write the trace of `gemisles bot --seed 1 --trace
// FILE` before and after and compare them), then rewrite the file with
// `GEM_UPDATE_GOLDEN=1 ctest --preset dev -R BotGolden` and say why in the commit.
const std::filesystem::path GOLDEN =
    std::filesystem::path(GEM_TEST_DATA_DIR) / "bot" / "golden.json";
constexpr const char* COMMAND = "bot --seed 1 --until win";

// 64-bit FNV-1a, continued from `hash`.
std::uint64_t Digest(const std::string& bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

nlohmann::json Summary(const std::filesystem::path& trace, const std::filesystem::path& store) {
    std::map<std::string, std::pair<int, std::uint64_t>> kinds;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::string kind = nlohmann::json::parse(line).value("kind", "");
        auto [it, added] = kinds.try_emplace(kind, 0, Digest(""));
        it->second.first += 1;
        it->second.second = Digest(line + "\n", it->second.second);
    }
    nlohmann::json summary = {{"command", COMMAND}, {"kinds", nlohmann::json::object()}};
    for (const auto& [kind, counted] : kinds) {
        summary["kinds"][kind] = {{"lines", counted.first}, {"digest", Hex(counted.second)}};
    }
    std::ifstream file(store, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    summary["store"] = Hex(Digest(bytes.str()));
    return summary;
}

class BotGolden : public GemislesProcess {};

// A bot's whole game from a fresh start plays exactly as the golden file says, line for line of
// its trace and byte for byte of its saved progress.
TEST_F(BotGolden, AWholeGamePlaysByteForByteAsBefore) {
    const auto trace = dir / "trace.jsonl";
    const auto save = dir / "save";
    const Result r = Gemisles(std::string(COMMAND) + " --trace " + trace.string() + " --data-dir " +
                              save.string());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const nlohmann::json played = Summary(trace, save / "Lumra17.so");
    if (std::getenv("GEM_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(GOLDEN) << played.dump(1) << "\n";
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    std::ifstream in(GOLDEN);
    const nlohmann::json golden = nlohmann::json::parse(in);
    EXPECT_EQ(played["store"], golden["store"]) << "the saved progress at the end differs";
    for (const auto& [kind, expected] : golden["kinds"].items()) {
        EXPECT_EQ(played["kinds"].value(kind, nlohmann::json()), expected)
            << "the trace's \"" << kind << "\" lines differ";
    }
    for (const auto& [kind, seen] : played["kinds"].items()) {
        EXPECT_TRUE(golden["kinds"].contains(kind)) << "new trace lines of kind \"" << kind << "\"";
    }
}

}  // namespace
