// SPDX-License-Identifier: MIT
// The words of e7700ctl's command line for the shell's completion, read from the parser itself
// (the hidden option --completion-table), so that a new command or option completes without
// touching the completion script. One word a line, fields separated by one space:
//   command NAME
//   option COMMAND NAME [VALUE]   COMMAND "-" for the program's own options; VALUE the option's
//                                 value text (LINE, FILE, DIR, N, a|b|c ...), none for a flag
//   argument COMMAND NAME         a positional argument: a database file
//   line WORD                     what a LINE begins with: COM1, COM2, tcp:, rfc2217:
#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

namespace e7700::ctl {

inline constexpr const char* kCompletionTableOption = "--completion-table";

// Writes the table of `app` and its subcommands; options in no help group (hidden) are left out.
void write_completion_table(const CLI::App& app, std::ostream& out);

}  // namespace e7700::ctl
