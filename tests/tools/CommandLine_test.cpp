// vexorin-catalog's own command line: its help, and what it says of a command it does not know.
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace tooltest {
namespace {

// Each help spelling must exit 0 with nothing on stderr. For every command, exactly one line
// begins with two spaces and the command (its description), and exactly one begins with two
// spaces, "vexorin-catalog" and the command (its example). The trailing space keeps a command from
// matching a longer word that begins with it.
TEST(CommandLine, HelpGoesToStandardOutputWithEveryCommandAndAnExample) {
    for (const char* help : {"--help", "-h", "help"}) {
        const ToolResult result = runTool({help});
        EXPECT_EQ(result.exitCode, 0) << help;
        EXPECT_EQ(result.err, "") << help;
        for (const std::string command : {"query", "tables", "sample", "check", "convert"}) {
            int described = 0;
            int examples = 0;
            for (const std::string& line : result.outLines()) {
                if (line.starts_with("  " + command + " "))
                    ++described;
                if (line.starts_with("  vexorin-catalog " + command + " "))
                    ++examples;
            }
            EXPECT_EQ(described, 1) << help << ": the line on " << command;
            EXPECT_EQ(examples, 1) << help << ": the example of " << command;
        }
        EXPECT_NE(result.out.find("<drive>/Vexorin/DATA"), std::string::npos) << help;
    }
}

TEST(CommandLine, AnUnknownCommandIsNamed) {
    // The misspelt name must come back quoted with a pointer to --help, exit status 2 and nothing
    // on stdout.
    const ToolResult unknown = runTool({"chek", "DIR"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("unknown command \"chek\""), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("--help"), std::string::npos) << unknown.err;

    const ToolResult none = runTool({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("--help"), std::string::npos) << none.err;
}

} // namespace
} // namespace tooltest
