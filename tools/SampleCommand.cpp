// vexorin-catalog sample DIR [--scale N]: writes the sample catalogue folder.
#include "tools/CatalogCommands.h"

#include "catalog/base/AsciiText.h"
#include "catalog/paths/CatalogFiles.h"
#include "catalog/paths/DrivePath.h"
#include "tools/SampleCatalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <ostream>

namespace tools {
namespace {

namespace fs = std::filesystem;

// A path as a shell reads it: in single quotes where it holds anything but letters, digits and /._-.
std::string shellWord(const std::string& text) {
    // An empty text never passes the test, so it comes back as the two characters ''; only a
    // non-empty text made wholly of letters, digits and /._- is returned unquoted.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
        }))
        return text;
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What the user does next to have the program read the sample written to dir.
std::string nextStep(const fs::path& dir) {
    // The folder the program reads from is the one holding the parts database, after its drive
    // path is mapped.
    const fs::path programs = fs::path(catalog::mapDrivePath(catalog::partsDatabasePath())).parent_path();
    std::error_code error;
    // The error_code form makes a missing folder yield false instead of throwing.
    if (fs::equivalent(dir, programs, error))
        return "The program reads its catalogue from this folder: start it with vexorin.";
    const std::string copy = "copy its files into " + programs.string() + ", where the program reads its catalogue.";
    // A folder <drive>/Vexorin/DATA can stand for drive C: itself.
    const fs::path absolute = fs::absolute(dir, error).lexically_normal();
    // A dir given with a trailing slash, as x/Vexorin/DATA/, normalizes to a path with an empty
    // file name, so its parent stands for the folder.
    const fs::path inner = absolute.has_filename() ? absolute : absolute.parent_path();
    // Only when the last two folder names match DataFolderOnDrive, ignoring ASCII case, is the
    // folder above them offered as drive C:.
    if (catalog::equalsIgnoringAsciiCase(inner.filename().string(), catalog::DataFolderOnDrive[1]) &&
        catalog::equalsIgnoringAsciiCase(inner.parent_path().filename().string(), catalog::DataFolderOnDrive[0]))
        return "To use it, start the program as: VEXORIN_DRIVE_C=" + shellWord(inner.parent_path().parent_path().string()) +
               " vexorin\nor " + copy;
    return "To use it, " + copy;
}

} // namespace

std::string catalogueFolderNote() {
    return "The program reads its catalogue from <drive>/Vexorin/DATA, here " +
           catalog::dataFolderBelow(catalog::driveCFolder()).string();
}

int sampleCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    const char* const usage = "usage: vexorin-catalog sample DIR [--scale N]\n";
    std::string dir;
    int scale = 1;
    // --scale takes the argument after it. The first argument not starting with -- becomes DIR.
    // Anything else, such as a second DIR, an unknown option or a --scale with nothing after it,
    // prints the usage and gives exit code 2.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            const std::string& value = args[++i];
            // The end check rejects "3x", and scale < 1 rejects "0". from_chars also rejects a
            // leading "+" and values too large for int.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
            if (ec != std::errc() || end != value.data() + value.size() || scale < 1) {
                err << "vexorin-catalog sample: the scale must be a whole number of 1 or more, not \"" << value
                    << "\"\n";
                return 2;
            }
        } else if (dir.empty() && !args[i].starts_with("--")) {
            dir = args[i];
        } else {
            err << usage;
            return 2;
        }
    }
    if (dir.empty()) {
        err << usage;
        return 2;
    }
    try {
        // write() needs an existing folder, so it is made first. Files that are already there make
        // write() throw, which ends in exit code 1.
        std::filesystem::create_directories(dir);
        SampleCatalogue(scale).write(dir);
    } catch (const std::exception& error) {
        err << "vexorin-catalog sample: " << error.what() << "\n";
        return 1;
    }
    out << "Sample catalogue written to " << dir << " (scale " << scale << ")\n" << nextStep(dir) << "\n";
    return 0;
}

} // namespace tools
