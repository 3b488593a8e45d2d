// Opening the printed catalogue in a document viewer that runs beside the program.
#pragma once

#include <QString>

namespace app {

// Starts the viewer on the document and never waits for it; each call starts it again.
// On Windows the command line is started as it stands. Elsewhere both paths are
// mapped onto this machine and the document must be a file that can be read:
// the viewer is started with it when the viewer exists there, else it is opened
// in the desktop's default viewer. When that fails, an exclamation message names
// the document and says why: it does not exist, it cannot be read (permission
// denied), or a PDF viewer is needed.
void openCatalogDocument(const QString& viewerPath, const QString& documentPath);

} // namespace app
