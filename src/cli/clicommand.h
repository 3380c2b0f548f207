#pragma once
// One subcommand of kestrova-cli. Each lives in its own source file and defines one of these;
// commands.cpp lists them in the order --help shows them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CCliCommand {
    std::string_view m_name;
    std::string_view m_summary;  // one line for kestrova-cli --help
    std::string_view m_help;  // the whole text of `kestrova-cli NAME --help`
    // Runs with the arguments after the name; returns the exit status.
    int (*m_pfnRun)(const std::vector<std::string>& args);
};

std::span<const CCliCommand* const> CliCommands();
