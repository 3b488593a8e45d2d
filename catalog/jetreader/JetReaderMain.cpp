// vexorin-jet-reader: reads a Jet file with libmdb in a process of its own,
// so that a damaged file that makes libmdb loop or crash cannot hang or crash
// the program. It writes the stream of catalog/jetwire/JetWire.h to standard
// output. Once it has opened the file it confines itself (see Confinement.h):
// a file that takes it over finds a process that can do nothing but answer.
//
//   vexorin-jet-reader FILE          the file's tables and their fields
//   vexorin-jet-reader FILE TABLE    the rows of one table
#include "catalog/base/OccupiedBytes.h"
#include "catalog/jetreader/Confinement.h"
#include "catalog/jetreader/MdbFile.h"
#include "catalog/jetreader/WireWriter.h"
#include "catalog/jetwire/JetWire.h"

#include <cstdio>
#include <exception>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[]) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    namespace wire = catalog::jetwire;
    jetreader::closeInheritedFiles();
    jetreader::WireWriter out(stdout);
    out.raw(wire::Magic, sizeof wire::Magic);
    if (argc != 2 && argc != 3) {
        out.byte(wire::Failure);
        out.str("usage: vexorin-jet-reader FILE [TABLE]");
        return 2;
    }
    try {
        jetreader::MdbFile file(argv[1]);
        // What is still to come is written through a stream made ready now, with the filter not yet in force.
        out.flush();
        // The address space allowed grows with the bytes the file occupies, which a sparse tail does not raise.
        const jetreader::Confinement confinement = jetreader::confine(catalog::occupiedBytes(argv[1]));
        if (!confinement.warning.empty())
            std::fprintf(stderr, "vexorin-jet-reader: %s\n", confinement.warning.c_str());
        if (argc == 2)
            file.writeCatalogue(out);
        else
            file.writeRows(argv[2], out);
    } catch (const std::exception& error) {
        // Whatever was sent before stays incomplete; this frame says why.
        out.byte(wire::Failure);
        out.str(error.what());
        return 1;
    }
    return 0;
}
