/*
 * Prints a table of the game's sound clips with their lengths and levels, and with --out also
 * writes them as WAV files. The clips come from the engine's library, which has to be filled
 * before the listing. Listing and writing share one loop, so a failed write ends the table at that
 * clip and leaves the files already written in place.
 */
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "engine/audio/ClipLevels.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/WavFile.h"
#include "game/composition/GameTypes.h"

namespace gemisles {

namespace {

int ListSounds(const std::string& out) {
    GameRegistry();  // defines the game's clips
    if (!out.empty()) {
        std::error_code ec;
        // A directory that is already there is no error, and missing parents are created too.
        std::filesystem::create_directories(out, ec);
        if (ec) {
            std::cerr << Voice("sounds") << "cannot create " << out << ": " << ec.message() << '\n';
            return 1;
        }
    }
    // The widths 12, 10, 11, 10, 12 and 14 are repeated in the rows below, and the two must change
    // together.
    std::cout << std::left << std::setw(12) << "clip" << std::right << std::setw(10) << "seconds"
              << std::setw(11) << "peak dB" << std::setw(10) << "rms dB" << std::setw(12)
              << "seam step" << std::setw(14) << "largest step" << '\n';
    for (const std::string& name : engine::audio::ClipLibrary::Names()) {
        const engine::audio::SoundClip& clip = *engine::audio::ClipLibrary::Find(name);
        const auto levels = engine::audio::ClipLevels::Of(clip);
        // Alignment, fixed and precision stay set on the stream, while setw holds for one item.
        // The precision therefore changes along the row: 3 digits for seconds, 1 for decibels, 4
        // for the steps.
        std::cout << std::left << std::setw(12) << name << std::right << std::fixed
                  << std::setprecision(3) << std::setw(10) << clip.length() << std::setprecision(1)
                  << std::setw(11) << engine::audio::ClipLevels::Decibels(levels.peak)
                  << std::setw(10) << engine::audio::ClipLevels::Decibels(levels.rms)
                  << std::setprecision(4) << std::setw(12) << levels.seamStep << std::setw(14)
                  << levels.largestStep << '\n';
        if (!out.empty()) {
            try {
                engine::audio::WriteWavFile(clip, std::filesystem::path(out) / (name + ".wav"));
            } catch (const std::exception& e) {
                std::cerr << Voice("sounds") << e.what() << '\n';
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

void AddSoundsCommand(CLI::App& app, int& status) {
    auto out = std::make_shared<std::string>();
    CLI::App* sounds = app.add_subcommand(
        "sounds", "List the game's synthesised sounds with their levels; --out writes them as WAV");
    AddDataDirOption(*sounds);
    sounds->add_option("--out", *out, "Directory to write NAME.wav files into")->type_name("DIR");
    sounds->callback([out, &status] { status = ListSounds(*out); });
}

}  // namespace gemisles
