// vexorin-catalog: reads, checks, converts and writes sample catalogue files.
#include "tools/CatalogCommands.h"
#include "tools/TerminalReadWatch.h"

#include <iostream>
#include <string>

namespace {

using Command = int (*)(const tools::Arguments&, std::ostream&, std::ostream&);

struct CommandEntry {
    const char* name;
    Command run;
    const char* arguments;
    const char* purpose;
    const char* example;
};

// The order here is the order of the help text. main runs the first entry whose name matches.
const CommandEntry Commands[] = {
    {"query", tools::queryCommand, "FILE QUERY", "run one query on a catalogue file and print its rows, tab-separated",
     R"(vexorin-catalog query PartsNo.MDB 'SELECT * From PartsMaster WHERE PartsNo Like "90*"')"},
    {"tables", tools::tablesCommand, "FILE", "list the tables of a catalogue file with their fields and types",
     "vexorin-catalog tables Tessik-TOYOTA.MDB"},
    {"sample", tools::sampleCommand, "DIR [--scale N]",
     "write the sample catalogue (databases and catalog.pdf) into DIR; N times the parts numbers and cars",
     "vexorin-catalog sample build/drive/C/Vexorin/DATA"},
    {"check", tools::checkCommand, "DIR",
     "report what in a catalogue folder would make a lookup fail or show wrong data",
     "vexorin-catalog check build/drive/C/Vexorin/DATA"},
    {"convert", tools::convertCommand, "IN OUT", "copy a catalogue file (a Jet .MDB file or one of ours) into our form",
     "vexorin-catalog convert old/PartsNo.MDB build/drive/C/Vexorin/DATA/PartsNo.MDB"},
};

void printHelp(std::ostream& out) {
    out << "usage: vexorin-catalog COMMAND ARGUMENTS...\n\ncommands:\n";
    for (const CommandEntry& command : Commands) {
        const std::string synopsis = std::string(command.name) + " " + command.arguments;
        // Each synopsis is padded to 24 columns, and a longer one gets one space. "sample DIR
        // [--scale N]" is 22 characters, so 2 spaces follow it.
        out << "  " << synopsis << std::string(synopsis.size() < 24 ? 24 - synopsis.size() : 1, ' ') << command.purpose
            << "\n";
    }
    out << "\nexamples:\n";
    for (const CommandEntry& command : Commands)
        out << "  " << command.example << "\n";
    out << "\n" << tools::catalogueFolderNote() << "\n";
}

} // namespace

int main(int argc, char* argv[]) {
    // With no arguments the name is empty, which is reported as no command given.
    const std::string name = argc >= 2 ? argv[1] : "";
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return 0;
    }
    // The watch is a local of main and is installed before any command runs. It stays valid
    // because each command returns from inside main.
    tools::TerminalReadWatch readWatch;
    catalog::ReadWatch::install(&readWatch);
    for (const CommandEntry& command : Commands)
        if (name == command.name)
            return command.run(tools::Arguments(argv + 2, argv + argc), std::cout, std::cerr);
    if (name.empty())
        std::cerr << "vexorin-catalog: no command given\n";
    else
        std::cerr << "vexorin-catalog: unknown command \"" << name << "\"\n";
    std::cerr << "run \"vexorin-catalog --help\" for the commands and an example of each\n";
    // An unknown or missing command exits with 2, the same code the commands use for usage errors.
    return 2;
}
