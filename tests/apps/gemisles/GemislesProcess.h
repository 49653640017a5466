/*
 * Gives each test a fresh temporary directory and a way to run the game's command line in it
 * through the shell. A call collects exit status, standard output and standard error by way of two
 * files in that directory, which the next call overwrites.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// `gemisles ARGS` run as a player runs it, with its saved progress in a directory of its own.
class GemislesProcess : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "gemisles-cli-XXXXXX";
        // mkdtemp() writes the chosen name into the buffer it is given, so the pattern has to be a
        // writable string.
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `args` as a shell would split them, with `environment` (NAME=VALUE ...) added.
    Result Gemisles(const std::string& args, const std::string& environment = "") {
        const auto out = dir / "stdout";
        const auto err = dir / "stderr";
        // XDG_DATA_HOME stands after `environment`, so it wins over a value given there.
        const std::string command = environment + " XDG_DATA_HOME=" + (dir / "home").string() +
                                    " " + GEM_GEMISLES_BINARY + " " + args + " >" + out.string() +
                                    " 2>" + err.string();
        const int status = std::system(command.c_str());
        // -1 means the shell did not exit normally; no exit code can equal it.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    const std::string scene = std::string("--scene ") + GEM_ASSETS_DIR + "/scenes/main.json";
    const std::string sim = "sim " + scene;
};
