/*
 * Lists the subcommands in the order in which callers see them.
 */
#include "clicommand.h"

extern const CCliCommand g_dumpCommand;
extern const CCliCommand g_buildCommand;
extern const CCliCommand g_checkCommand;
extern const CCliCommand g_renderCommand;
extern const CCliCommand g_installCommand;
extern const CCliCommand g_galleryCommand;

std::span<const CCliCommand* const> CliCommands()
{
    // Static, because the returned span only points at this array and must outlive the call.
    static const CCliCommand* const commands[] = {
        &g_dumpCommand, &g_buildCommand, &g_checkCommand, &g_renderCommand, &g_installCommand, &g_galleryCommand,
    };
    return commands;
}
