// The vexorin executable: answers --help and --version, opens the display and runs the program.
#include "app/CommandLine.h"
#include "app/DisplayConnection.h"
#include "app/Program.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    if (const auto status = app::answerCommandLine(argc, argv, std::cout))
        return *status;
    const auto application = app::openDisplay(argc, argv);
    app::runProgram();
    return 0;
}
