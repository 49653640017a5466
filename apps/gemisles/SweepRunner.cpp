/*
 * Plays each seed against each combination of settings in child processes and gathers the results
 * into one table. A sweep queues all its games up front, then loops in one thread, starting games
 * while there is room and polling the running ones for an exit. A game that was played or failed
 * goes through one step that stores its report or failure and moves the counts behind the progress
 * line. A signal only raises a flag, which the loop checks, so stopping the children and writing
 * the table happen in ordinary code. An interrupted sweep still writes what it has.
 */
#include "apps/gemisles/SweepRunner.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "apps/gemisles/ChildProcess.h"
#include "apps/gemisles/TextFile.h"
#include "game/autopilot/BalanceSweep.h"
#include "game/autopilot/chart/SweepChart.h"

namespace gemisles {
namespace {

using Clock = std::chrono::steady_clock;

// A volatile sig_atomic_t is what a signal handler may portably write, and the loop reads it
// afresh at each check.
volatile sig_atomic_t interrupted = 0;

void Interrupt(int /*signal*/) {
    interrupted = 1;
}

// SIGINT and SIGTERM set the flag for as long as this lives, the earlier handling restored after.
class InterruptFlag {
public:
    InterruptFlag() {
        // Cleared before the handlers go in, so a signal arriving after that is kept and one left
        // from an earlier sweep is forgotten.
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = Interrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptFlag() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    static bool Raised() { return interrupted != 0; }

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// A folder of its own under the temporary directory, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the X's in place with a unique ending, so the string must be writable
        // and holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "gemisles-balance-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder in " +
                                     std::filesystem::temp_directory_path().string());
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error_code, a failed removal is reported here instead of thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One planned run. The cell counts from 0 and the name from 1, so cell 1 with seed 17 is
// cell2-seed17. The process stays null until the game is started.
struct Game {
    std::size_t cell = 0;
    std::uint64_t seed = 0;
    std::string name;  // cell2-seed17
    std::vector<std::string> args;
    std::unique_ptr<ChildProcess> process;
};

// "m:ss" or "h:mm:ss" of wall-clock seconds.
std::string Duration(double seconds) {
    // Rounded before the format is chosen: 3599.6 becomes 3600 and gives 1:00:00, while 125 gives
    // 2:05.
    const long s = std::lround(std::max(seconds, 0.0));
    char text[32];
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    }
    return text;
}

// The last line a game wrote, which says why it failed.
std::string LastLine(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        // Blank lines are passed over; a log that is missing or empty gives an empty string.
        last = line.empty() ? last : line;
    }
    return last;
}

// With exceptions turned off, a missing, empty or malformed file gives a discarded value. That is
// not an object, so Finish records it as a failure.
nlohmann::json ReadReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class Sweep {
public:
    Sweep(const SweepPlan& plan, std::ostream& progress, bool terminal, std::ostream& err)
        : plan_(plan), progress_(progress), terminal_(terminal), err_(err) {
        cells_.resize(plan.combinations.size());
        for (std::size_t c = 0; c < plan.combinations.size(); ++c) {
            for (const engine::scene::DataOverride& o : plan.combinations[c]) {
                cells_[c].settings[o.path] = o.value;
            }
        }
        // Seed by seed, every combination in turn: a sweep stopped early has covered each alike.
        for (std::uint64_t seed = plan.firstSeed;; ++seed) {
            for (std::size_t c = 0; c < cells_.size(); ++c) {
                queue_.push_back(MakeGame(c, seed));
            }
            // Tested after the seed is queued, so lastSeed may be the largest 64-bit value without
            // ++seed wrapping past it. firstSeed must not be above lastSeed. Seeds 1 to 64 with 3
            // combinations queue 192 games.
            if (seed == plan.lastSeed) {
                break;
            }
        }
        planned_ = queue_.size();
    }

    int Run() {
        std::filesystem::create_directories(plan_.out / "games");
        const InterruptFlag flag;
        start_ = Clock::now();
        Progress();
        while (!InterruptFlag::Raised() && (!queue_.empty() || !running_.empty())) {
            // A game whose process cannot be made is finished inside Start and takes no place, so
            // the next one is tried at once. With jobs at 0 nothing would ever start.
            while (!queue_.empty() && running_.size() < static_cast<std::size_t>(plan_.jobs)) {
                Start(std::move(queue_.front()));
                queue_.pop_front();
            }
            // Pauses only when no game ended, so a freed place is filled without delay.
            if (!Reap()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // Read once, so the table, the message and the exit status agree even if a signal comes
        // later.
        const bool stopped = InterruptFlag::Raised();
        // These games never reach Finish, so neither done_ nor the table counts them.
        for (Game& game : running_) {
            game.process->Stop();
        }
        running_.clear();
        if (terminal_) {
            progress_ << '\n';
        }
        const bool written = Write(stopped);
        if (stopped) {
            err_ << "interrupted: " << done_ << " of " << planned_ << " games finished"
                 << (written ? ", written to " + plan_.out.string() : std::string()) << '\n';
            return SWEEP_INTERRUPTED;
        }
        return written && failures_ == 0 ? 0 : 1;
    }

private:
    Game MakeGame(std::size_t cell, std::uint64_t seed) const {
        Game game;
        game.cell = cell;
        game.seed = seed;
        game.name = "cell" + std::to_string(cell + 1) + "-seed" + std::to_string(seed);
        game.args = {"bot",     "--scene",  plan_.scene.string(), "--seed", std::to_string(seed),
                     "--until", plan_.until};
        for (const engine::scene::DataOverride& o : plan_.combinations[cell]) {
            game.args.push_back("--set");
            // A string goes in bare, as dump() would put JSON quotes around it; other values are
            // written as JSON.
            game.args.push_back(
                o.path + "=" + (o.value.is_string() ? o.value.get<std::string>() : o.value.dump()));
        }
        return game;
    }

    std::filesystem::path ReportOf(const Game& game) const {
        return plan_.out / "games" / (game.name + ".json");
    }

    void Start(Game game) {
        // The report and data folder go into a copy, so game.args stays free of this run's paths
        // and Finish can build the replay line from it. Each game has a data folder of its own, as
        // games run side by side.
        std::vector<std::string> args = game.args;
        args.insert(args.end(), {"--report", ReportOf(game).string(), "--data-dir",
                                 (scratch_.path() / game.name).string()});
        try {
            game.process =
                std::make_unique<ChildProcess>(args, scratch_.path() / (game.name + ".log"));
            running_.push_back(std::move(game));
        } catch (const std::runtime_error& e) {
            // Still whole here: the game is moved from only after its process was made.
            Finish(game, nlohmann::json(), e.what());
        }
    }

    // Collects the games that have ended; whether any had.
    bool Reap() {
        bool any = false;
        for (auto it = running_.begin(); it != running_.end();) {
            const std::optional<int> status = it->process->Ended();
            if (!status) {
                ++it;
                continue;
            }
            any = true;
            // Without an interrupt, such a status falls through and counts as a failure.
            if (*status >= 128 && InterruptFlag::Raised()) {
                // Ended by the same Ctrl-C as the sweep: a game stopped, not one played.
                it = running_.erase(it);
                continue;
            }
            // 0, 3 (stuck or not won) and 4 (outside the band) are games played to their end.
            if (*status == 0 || *status == 3 || *status == 4) {
                Finish(*it, ReadReport(ReportOf(*it)), "");
            } else {
                const std::string why = LastLine(scratch_.path() / (it->name + ".log"));
                Finish(*it, nlohmann::json(),
                       "exit status " + std::to_string(*status) + (why.empty() ? "" : ": " + why));
            }
            it = running_.erase(it);
        }
        return any;
    }

    // Books a game as done, failed or not. An empty failure with a report that is no object
    // becomes a failure of its own, so a clean exit status alone is not enough.
    void Finish(const Game& game, nlohmann::json report, std::string failure) {
        if (!report.is_object() && failure.empty()) {
            failure = "no readable report at " + ReportOf(game).string();
        }
        failures_ += failure.empty() ? 0 : 1;
        std::vector<std::string> replay = game.args;
        replay.insert(replay.begin(), ChildProcess::Self().string());
        // The mktemp part is added after ShellLine, as plain text, so the shell that runs the line
        // makes a new folder each time.
        cells_[game.cell].games.push_back({game.seed, std::move(report), std::move(failure),
                                           ShellLine(replay) + " --data-dir \"$(mktemp -d)\""});
        ++done_;
        Progress();
    }

    void Progress() {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        const std::size_t left = planned_ - done_;
        std::string line = std::to_string(done_) + " of " + std::to_string(planned_) +
                           " games done, " + std::to_string(left) + " left";
        // The mean time per finished game, times the games left: 10 of 40 done in 60 seconds gives
        // 6 × 30 = 180, shown as 3:00. Before the first game ends there is nothing to divide by.
        if (done_ > 0 && left > 0) {
            line += ", about " +
                    Duration(elapsed / static_cast<double>(done_) * static_cast<double>(left)) +
                    " to go";
        } else if (left == 0) {
            line += ", " + Duration(elapsed) + " in all";
        }
        if (terminal_) {
            // Returns to the start of the line and, after the text, erases to its end, so no tail
            // of a longer line remains.
            progress_ << "\rgemisles balance: " << line << "\x1b[K" << std::flush;
        } else {
            progress_ << "gemisles balance: " << line << '\n' << std::flush;
        }
    }

    bool Write(bool stopped) {
        // Games are stored in the order they ended, which varies with several at once; sorting
        // makes the table's order repeatable.
        for (SweepCell& cell : cells_) {
            std::sort(cell.games.begin(), cell.games.end(),
                      [](const SweepGame& a, const SweepGame& b) { return a.seed < b.seed; });
        }
        const nlohmann::json about = {
            {"scene", plan_.scene.filename().string()},
            {"seeds", {plan_.firstSeed, plan_.lastSeed}},
            {"until", plan_.until},
            {"gamesPlanned", planned_},
            {"gamesDone", done_},
            {"interrupted", stopped},
            {"wallSeconds", std::chrono::duration<double>(Clock::now() - start_).count()}};
        const nlohmann::json table = BalanceSweepTable(cells_, about);
        // Stops at the first file that cannot be written, leaving the later ones as they were.
        return WriteText(plan_.out / "sweep.json", table.dump(1) + "\n", err_) &&
               WriteText(plan_.out / "sweep.csv", BalanceSweepCsv(table), err_) &&
               WriteText(plan_.out / "sweep.svg", SweepChartSvg(table), err_);
    }

    const SweepPlan& plan_;
    std::ostream& progress_;
    bool terminal_;
    std::ostream& err_;
    // Declared before running_, so it is destroyed after it: the process objects go first, then
    // the folder their logs are in.
    ScratchFolder scratch_;
    std::vector<SweepCell> cells_;
    std::deque<Game> queue_;
    std::vector<Game> running_;
    std::size_t planned_ = 0;
    std::size_t done_ = 0;
    int failures_ = 0;
    Clock::time_point start_;
};

}  // namespace

// Setup failures, such as no temporary folder or no output folder, arrive here as exceptions; the
// sweep's members are already destroyed when the message is written.
int RunSweep(const SweepPlan& plan, std::ostream& progress, bool terminal, std::ostream& err) {
    try {
        return Sweep(plan, progress, terminal, err).Run();
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace gemisles
