#include "apps/gemisles/CommandLineErrors.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "apps/gemisles/NearestWord.h"
#include "apps/gemisles/OptionChecks.h"

namespace gemisles {
namespace {

// The root command and the subcommands chosen on the command line, outermost first.
std::vector<const CLI::App*> ChosenCommands(const CLI::App& app) {
    std::vector<const CLI::App*> chain{&app};
    while (!chain.back()->get_subcommands().empty()) {
        chain.push_back(chain.back()->get_subcommands().front());
    }
    return chain;
}

std::string CommandName(const std::vector<const CLI::App*>& chain, std::size_t depth) {
    std::string name;
    for (std::size_t i = 0; i <= depth; ++i) {
        name += (i == 0 ? "" : " ") + chain[i]->get_name();
    }
    return name;
}

std::vector<std::string> FlagsOf(const CLI::App& command) {
    std::vector<std::string> flags;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            flags.push_back("--" + name);
        }
        for (const std::string& name : option->get_snames()) {
            flags.push_back("-" + name);
        }
    }
    return flags;
}

std::vector<std::string> SubcommandsOf(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::App* sub : command.get_subcommands({})) {
        names.push_back(sub->get_name());
    }
    return names;
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : ", ") + word;
    }
    return text;
}

// Whether the command is only a group of subcommands and none was chosen.
bool NeedsCommand(const CLI::App& command) {
    return !command.get_subcommands({}).empty() && command.get_subcommands().empty();
}

// What is wrong with a word the command did not take, with the nearest of `known` if one is near.
std::string Unknown(const char* what, const std::string& word,
                    const std::vector<std::string>& known) {
    std::string text = std::string("unknown ") + what + " '" + word + "'";
    if (const auto nearest = NearestWord(word, known)) {
        text += "; did you mean '" + *nearest + "'?";
    }
    return text;
}

// A one-letter flag the command does not take, as "-V": the one long flag that starts with its
// letter is what was meant (--version), else the nearest flag.
std::string UnknownFlag(const std::string& flag, const std::vector<std::string>& known) {
    if (flag.size() == 2 && std::isalpha(static_cast<unsigned char>(flag[1])) != 0) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(flag[1])));
        std::vector<std::string> starting;
        for (const std::string& name : known) {
            if (name.size() > 2 && name.starts_with("--") && name[2] == letter) {
                starting.push_back(name);
            }
        }
        if (starting.size() == 1 && std::find(known.begin(), known.end(), flag) == known.end()) {
            return "unknown flag '" + flag + "'; did you mean '" + starting.front() + "'?";
        }
    }
    return Unknown("flag", flag, known);
}

// The first word a command did not take, described: for a group of subcommands, the word where
// a subcommand belongs; otherwise a flag before anything else, as a stray value is often a
// mistyped flag's.
std::string DescribeLeftover(const CLI::App& command, const std::vector<std::string>& leftovers) {
    if (NeedsCommand(command)) {
        for (const std::string& word : leftovers) {
            if (word.empty() || word.front() != '-') {
                return Unknown("command", word, SubcommandsOf(command));
            }
        }
    }
    for (const std::string& word : leftovers) {
        if (word.size() > 1 && word.front() == '-') {
            return UnknownFlag(word.substr(0, word.find('=')), FlagsOf(command));
        }
    }
    return "unexpected argument '" + leftovers.front() + "'";
}

// The option an error message starts with ("--width: ..."), taken by `command`.
const CLI::Option* OptionNamed(const CLI::App& command, const std::string& message,
                               std::size_t end) {
    return end == std::string::npos ? nullptr : command.get_option_no_throw(message.substr(0, end));
}

// The parser's error in plain words: "--width needs a whole number from 16 to 16384, not '3'",
// "--width needs a whole number from 16 to 16384" for a flag without its value.
std::string PlainProblem(const CLI::App& command, const CLI::ParseError& error) {
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        if (const auto at = message.find(": needs "); at != std::string::npos) {
            return message.substr(0, at) + message.substr(at + 1);
        }
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        const std::size_t colon = message.find(':');
        if (const CLI::Option* option = OptionNamed(command, message, colon)) {
            const std::string needs = NeedsOf(*option);
            return message.substr(0, colon) + " needs " + (needs.empty() ? "a value" : needs);
        }
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        if (const auto at = message.find(" excludes "); at != std::string::npos) {
            return message.substr(0, at) + " and " + message.substr(at + 10) +
                   " cannot be given together";
        }
    }
    return message;
}

}  // namespace

int AnswerParseError(const CLI::App& app, const CLI::ParseError& error, std::ostream& out,
                     std::ostream& err) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        return app.exit(error, out, err);
    }
    const auto chain = ChosenCommands(app);
    std::size_t at = chain.size() - 1;
    std::string problem;
    // Words no command took explain the error best, whatever the parser stopped at.
    for (std::size_t depth = 0; depth < chain.size() && problem.empty(); ++depth) {
        const auto leftovers = chain[depth]->remaining();
        if (!leftovers.empty()) {
            at = depth;
            problem = DescribeLeftover(*chain[depth], leftovers);
        }
    }
    if (problem.empty()) {
        problem = NeedsCommand(*chain[at])
                      ? "a command is required: " + Join(SubcommandsOf(*chain[at]))
                      : PlainProblem(*chain[at], error);
    }
    const std::string name = CommandName(chain, at);
    err << name << ": " << problem << "\nRun '" << name << " --help' for the usage.\n";
    return BAD_COMMAND_LINE;
}

}  // namespace gemisles
