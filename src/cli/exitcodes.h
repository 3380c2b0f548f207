#pragma once
// The exit statuses of kestrova-cli, the same for every subcommand.

constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;  // check and install: something to report
constexpr int kExitError = 2;  // bad usage, bad input, a file that cannot be read or written
