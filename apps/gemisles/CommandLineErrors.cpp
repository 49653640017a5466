#include "apps/gemisles/CommandLineErrors.h"

#include <ostream>
#include <string>
#include <vector>

#include "apps/gemisles/NearestWord.h"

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

// The first word a command did not take, described: a flag before anything else, as a stray
// value is often a mistyped flag's.
std::string DescribeLeftover(const CLI::App& command, const std::vector<std::string>& leftovers) {
    for (const std::string& word : leftovers) {
        if (word.size() > 1 && word.front() == '-') {
            return Unknown("flag", word.substr(0, word.find('=')), FlagsOf(command));
        }
    }
    const std::string& word = leftovers.front();
    if (NeedsCommand(command)) {
        return Unknown("command", word, SubcommandsOf(command));
    }
    return "unexpected argument '" + word + "'";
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
                      : error.what();
    }
    const std::string name = CommandName(chain, at);
    err << name << ": " << problem << "\nRun '" << name << " --help' for the usage.\n";
    return BAD_COMMAND_LINE;
}

}  // namespace gemisles
