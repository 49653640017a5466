/*
 * Defines the store command, which shows, checks and edits the saved progress. dump, check and get
 * decode the file themselves through ReadStoreFile, which leaves it as it is; set and reset go
 * through PreferenceStore and may find the data directory busy. The subcommands parse into one
 * shared StoreOptions, and a callback passes it to a plain function whose result becomes the exit
 * status: 0 for done, 1 for a failure, 2 for a key or value that set refuses.
 */
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/NearestWord.h"
#include "apps/gemisles/SavedKeyDefault.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryLock.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/StoreDecoder.h"
#include "game/persistence/StoreError.h"
#include "game/persistence/StoreJson.h"

namespace gemisles {

namespace {

// What the subcommands parse into. A field that the chosen subcommand does not offer keeps its
// default.
struct StoreOptions {
    std::string file;
    std::string key;
    std::string value;
    bool yes = false;
    bool json = false;
    bool force = false;
};

std::string StoreFileOf(const std::string& file) {
    return file.empty() ? (engine::DataDirectory::Get() / StoreFormat::FileName()).string() : file;
}

// Reads a store file without acting on it: a damaged file is reported, never moved or rewritten.
// Returns nullopt, with the reason written to `err`, when the file does not load cleanly; a
// missing file, when `missingIsEmpty`, holds nothing.
std::optional<StoreContent> ReadStoreFile(const std::string& file, std::ostream& err,
                                          bool missingIsEmpty = false) {
    PosixStoreFileSystem files;
    std::string bytes;
    if (const auto error = files.ReadFile(file, bytes)) {
        // Other errors, such as a missing permission, are reported even when a missing file is
        // allowed.
        if (missingIsEmpty && error == std::errc::no_such_file_or_directory) {
            return StoreContent{};
        }
        err << file << ": cannot be read: " << error.message() << '\n';
        return std::nullopt;
    }
    StoreContent content;
    try {
        StoreDecoder::DecodeFile(bytes, content);
    } catch (const StoreError& failure) {
        err << file << ": ";
        // The kinds differ in what becomes of the file when the game next starts, moved aside or
        // left in place, so the message says which.
        if (failure.GetKind() == StoreError::Kind::Format) {
            err << "not a store file (the game moves it aside and starts from the defaults): ";
        } else {
            err << "a store file that cannot be read (the game starts from the defaults and "
                   "leaves the file until its next save): ";
        }
        err << failure.what();
        if (!failure.Cause().empty()) {
            err << ": " << failure.Cause();
        }
        err << ", " << failure.Where() << '\n';
        return std::nullopt;
    }
    return content;
}

// The key as the game spells it (the file keeps it lower-cased); a key the game does not save
// as the file holds it.
std::string SpelledKey(const std::string& stored) {
    for (const std::string_view name : SavedKeyNames()) {
        if (LowerCaseKey(name) == stored) {
            return std::string(name);
        }
    }
    return stored;
}

// The entries as a table: key, kind and value, a line each.
void PrintTable(const nlohmann::ordered_json& entries, std::ostream& out) {
    // Starts at the length of the heading "key", so a table of shorter keys still lines up. Two
    // blanks are added when printing: a longest key of 20 letters gives a column of 22.
    std::size_t width = 3;
    std::vector<std::string> keys;
    for (const auto& entry : entries) {
        keys.push_back(SpelledKey(entry["key"].get<std::string>()));
        width = std::max(width, keys.back().size());
    }
    out << std::left << std::setw(static_cast<int>(width) + 2) << "key" << std::setw(7) << "kind"
        << "value\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& entry = entries[i];
        const std::string kind =
            entry["kind"].is_null() ? "none" : entry["kind"].get<std::string>();
        // An entry without a value shows its bytes, and one with neither still gets its line.
        std::string value = entry.contains("value")   ? entry["value"].dump()
                            : entry.contains("bytes") ? "bytes " + entry["bytes"].get<std::string>()
                                                      : "(no value)";
        // The kinds vint and vbool are shown as int and bool, the words that store set takes;
        // other kinds keep their name.
        out << std::setw(static_cast<int>(width) + 2) << keys[i] << std::setw(7)
            << (kind == "vint"    ? "int"
                : kind == "vbool" ? "bool"
                                  : kind)
            << value << '\n';
    }
}

int Dump(const StoreOptions& options) {
    VoicedLines err(std::cerr, "store dump");
    const auto file = StoreFileOf(options.file);
    const auto content = ReadStoreFile(file, err);
    if (!content) {
        return 1;
    }
    const auto entries = StoreJson::Entries(content->entries);
    // Piped or redirected output gets the JSON even without --json, so a script needs no flag.
    if (!options.json && ::isatty(STDOUT_FILENO) == 1) {
        std::cout << file << " (stamp " << content->stamp << ", " << content->entries.Size()
                  << " entries)\n";
        PrintTable(entries, std::cout);
        return 0;
    }
    const nlohmann::ordered_json dump = {{"file", file},
                                         {"banner", StoreFormat::BANNER},
                                         {"stamp", content->stamp},
                                         {"entries", entries}};
    // With the replace handler, text that is not valid UTF-8 is printed with replacement
    // characters; the default handler would throw.
    std::cout << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
}

int Check(const StoreOptions& options) {
    // The reasons for a failure go to stdout as well, since ReadStoreFile is handed this stream
    // below.
    VoicedLines out(std::cout, "store check");
    const auto file = StoreFileOf(options.file);
    std::error_code error;
    // The default file may be missing, as before the first save, and that is a success. A FILE
    // named on the line goes on to the read and fails there if it is missing. symlink_status does
    // not follow links, so a link whose target is gone counts as present and is reported by the
    // read.
    if (options.file.empty() &&
        !std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        out << "there is no saved progress in " << engine::DataDirectory::Get().string()
            << " yet (no " << StoreFormat::FileName()
            << "): nothing to check; the game starts from the defaults\n";
        return 0;
    }
    const auto content = ReadStoreFile(file, out);
    if (!content) {
        return 1;
    }
    out << file << ": ok, " << content->entries.Size() << " entries\n";
    return 0;
}

int Get(const StoreOptions& options) {
    VoicedLines err(std::cerr, "store get");
    const auto file = StoreFileOf({});
    // A missing file counts as empty, so get can answer with defaults before the first save; a
    // damaged one ends the command with 1.
    const auto content = ReadStoreFile(file, err, true);
    if (!content) {
        return 1;
    }
    const StoreValue* value = content->entries.Find(LowerCaseKey(options.key));
    // Declared outside the branch because value may point into it until the switch below is done.
    std::optional<StoreValue> byDefault;
    if (value == nullptr) {
        // The file is asked first, so a key the game does not know is still found if the file
        // holds it.
        byDefault = SavedKeyDefault(options.key);
        if (!byDefault) {
            err << options.key << ": unknown: the game saves no such key, and " << file
                << " does not hold it\n";
            return 1;
        }
        // Goes to stderr, so that stdout carries the bare value.
        err << options.key << ": not saved yet; the game reads its default\n";
        value = &*byDefault;
    }
    switch (value->kind) {
        case StoreValue::Kind::Int:
            std::cout << value->number << '\n';
            return 0;
        case StoreValue::Kind::Bool:
            std::cout << (value->number != 0 ? "true" : "false") << '\n';
            return 0;
        case StoreValue::Kind::Kept:
            err << options.key << ": "
                << (value->keptTag
                        ? "holds a value of kind " +
                              std::string(engine::EnumName(*value->keptTag)) + " (see store dump)"
                        : std::string("holds no value"))
                << '\n';
            return 1;
    }
    return 1;
}

// "int:N" with N a 32-bit integer, "bool:true" or "bool:false".
std::optional<StoreValue> ParseValue(const std::string& text) {
    if (text == "bool:true" || text == "bool:false") {
        return StoreValue::Bool(text == "bool:true");
    }
    if (text.starts_with("int:")) {
        std::int32_t number = 0;
        const char* end = text.data() + text.size();
        // The 4 skips "int:". "int:-5" gives -5, while "int:5x" leaves text over, "int:" has no
        // digits and "int:3000000000" does not fit 32 bits, so these three end in nullopt.
        const auto [at, error] = std::from_chars(text.data() + 4, end, number);
        if (error == std::errc{} && at == end && text.size() > 4) {
            return StoreValue::Int(number);
        }
    }
    return std::nullopt;
}

const char* KindName(StoreValue::Kind kind) {
    return kind == StoreValue::Kind::Bool ? "true or false (bool:true, bool:false)"
                                          : "a whole number (int:N)";
}

// Why the game could not take `value` under `key`, or "" when it can.
std::string RefusalOf(const std::string& key, const StoreValue& value) {
    // The default serves three tests: having one shows that the key is known, its kind is the kind
    // to save, and for a tuned key its number is the upper bound.
    const auto byDefault = SavedKeyDefault(key);
    if (!byDefault) {
        std::vector<std::string> lowered;
        // Both sides are compared lower-cased, so capitals do not count as edits; SpelledKey then
        // restores the game's spelling for the suggestion.
        for (const std::string_view name : SavedKeyNames()) {
            lowered.push_back(LowerCaseKey(name));
        }
        std::string problem = "the game saves no key " + key;
        if (const auto nearest = NearestWord(LowerCaseKey(key), lowered)) {
            problem += "; did you mean " + SpelledKey(*nearest) + "?";
        }
        return problem;
    }
    const std::string name = SpelledKey(LowerCaseKey(key));
    if (byDefault->kind != value.kind) {
        return name + " holds " + KindName(byDefault->kind) + ", not " + KindName(value.kind);
    }
    if (value.kind == StoreValue::Kind::Int) {
        // A tuned key whose default is 180 refuses 200 here.
        const SavedValueRange range = RangeOfSavedKey(key, byDefault->number);
        if (value.number < range.least || value.number > range.most) {
            return name + " holds a whole number from " + std::to_string(range.least) + " to " +
                   std::to_string(range.most) + ", not " + std::to_string(value.number);
        }
    }
    return {};
}

int Set(const StoreOptions& options) {
    VoicedLines err(std::cerr, "store set");
    const auto value = ParseValue(options.value);
    if (!value) {
        err << "the value \"" << options.value
            << "\" is not int:N (N a 32-bit integer), bool:true or bool:false\n";
        return 2;
    }
    if (!options.force) {
        // --force passes over the refusals for an unknown key, a wrong kind and the range; the
        // value must still have parsed above.
        if (const std::string refusal = RefusalOf(options.key, *value); !refusal.empty()) {
            err << refusal << " (--force saves it all the same); nothing was saved\n";
            return 2;
        }
    }
    // Through the store itself, so the file stays canonical and is replaced safely; the store
    // holds the data directory's lock, so no other game or command writes beside it.
    try {
        // Inside the try because the store takes the directory's lock, and DataDirectoryBusy has
        // to become a message and a 1.
        PreferenceStore& store = PreferenceStore::Instance();
        if (value->kind == StoreValue::Kind::Int) {
            store.SetInt(options.key, value->number);
        } else {
            store.SetBool(options.key, value->number != 0);
        }
        // Save() alone does not prove the write: it happens on the store's own thread, and Flush()
        // waits for that and tells whether it succeeded. If Save() returns false, Flush() is not
        // called.
        if (!store.Save() || !store.Flush()) {
            err << options.key << " was not saved\n";
            return 1;
        }
    } catch (const engine::DataDirectoryBusy& busy) {
        err << busy.what() << "; " << options.key << " was not saved\n";
        return 1;
    }
    return 0;
}

int Reset(const StoreOptions& options) {
    VoicedLines err(std::cerr, "store reset");
    // --yes is demanded when stdin is a terminal; with stdin from a pipe or file the reset goes
    // ahead without it.
    if (!options.yes && ::isatty(STDIN_FILENO) == 1) {
        err << "this moves the saved progress aside and starts the game "
               "again from the defaults; run it with --yes to go on\n";
        return 1;
    }
    try {
        // Stays empty when there was no saved progress to move, which still counts as success.
        std::optional<std::filesystem::path> aside;
        if (!PreferenceStore::Instance().Reset(aside)) {
            err << "the saved progress was not reset\n";
            return 1;
        }
        std::cout << Voice("store reset")
                  << (aside ? "moved the saved progress aside as " + aside->string()
                            : std::string("there was no saved progress"))
                  << "; the game starts again from the defaults\n";
    } catch (const engine::DataDirectoryBusy& busy) {
        err << busy.what() << "; nothing was reset\n";
        return 1;
    }
    return 0;
}

}  // namespace

void AddStoreCommand(CLI::App& app, int& status) {
    CLI::App* store =
        app.add_subcommand("store", "Inspect and edit the saved progress (the preference store)");
    // Exactly one subcommand a line, so the shared options below are filled by one command alone.
    store->require_subcommand(1);
    auto options = std::make_shared<StoreOptions>();
    // This helper captures by reference and is used within this function alone. The callback it
    // installs lives on, so that one holds the options by shared pointer and run by value; status
    // stays a reference and must live until the parse is over.
    const auto add = [&](const char* name, const char* help, int (*run)(const StoreOptions&)) {
        CLI::App* command = store->add_subcommand(name, help);
        AddDataDirOption(*command);
        command->callback([options, run, &status] { status = run(*options); });
        return command;
    };
    CLI::App* dump = add("dump",
                         "Print a store file: on a terminal a table of its entries (key, kind, "
                         "value), else JSON with the banner, stamp and entries in file order",
                         Dump);
    dump->add_option("FILE", options->file, "Store file (default: the one in the data directory)");
    dump->add_flag("--json", options->json, "Print the JSON on a terminal too");
    add("check", "Exit 0 if a store file loads cleanly, else print why and exit 1", Check)
        ->add_option("FILE", options->file, "Store file (default: the one in the data directory)");
    add("get", "Print the value saved under KEY, or the default the game reads for it", Get)
        ->add_option("KEY", options->key, "Key (any case)")
        ->required();
    CLI::App* set = add("set", "Save VALUE under KEY, replacing the file safely", Set);
    set->add_option("KEY", options->key, "Key (any case; stored lower-cased)")->required();
    set->add_option("VALUE", options->value, "int:N, bool:true or bool:false")->required();
    set->add_flag("--force", options->force,
                  "Save a key the game does not save, or a value it cannot hold, all the same");
    add("reset", "Move the saved progress aside and start again from the defaults", Reset)
        ->add_flag("--yes", options->yes, "Do it without asking (needed on a terminal)");
}

}  // namespace gemisles
