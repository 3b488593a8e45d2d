// The subcommands of vexorin-catalog. Each takes its arguments (after the
// subcommand's name), writes its output to out and its errors to err, and
// returns the process exit status.
//
// Error policy of the tool (tools/): its helpers throw std::runtime_error
// (catalog::CatalogError from the catalogue layer is one) with a description
// naming the file or table; each subcommand catches std::exception, prints
// "vexorin-catalog <subcommand>: " and the description, and returns its
// failure status (1; for check 2, whose 1 means findings). A wrong use prints
// the usage and returns 2. Destructors never throw.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

using Arguments = std::vector<std::string>;

int queryCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int tablesCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int sampleCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int checkCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int convertCommand(const Arguments& args, std::ostream& out, std::ostream& err);

// "The program reads its catalogue from <drive>/Vexorin/DATA, here " and that
// folder on this machine, without an end of line: the help and the sample
// command tell the user where the catalogue belongs.
std::string catalogueFolderNote();

} // namespace tools
