#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace gemisles {

// Help that names every argument plainly: `--scene FILE`, `--frames N`, `KEY`, never the parser's
// type and check labels (`TEXT:FILE`, `INT:POSITIVE`). An option without a name of its own is
// shown by its long name in capitals (`--out OUT`). Subcommands added after it is set share it.
class PlainHelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace gemisles
