#include "app/CatalogViewer.h"

#include "catalog/paths/CatalogFiles.h"
#include "catalog/paths/DrivePath.h"
#include "forms/MsgBox.h"
#include "forms/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace app {

namespace {

QString mapped(const QString& windowsPath) {
    return QString::fromStdString(catalog::mapDrivePath(windowsPath.toStdString()));
}

#if !defined(Q_OS_WIN)
// False only when the desktop says that no application opens PDF documents: its
// launcher would then start and fail without a word. Where xdg-mime is missing
// or gives no clear answer within a moment, the launcher is tried.
bool desktopMayOpenPdf() {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty())
        return true;
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {"query", "default", "application/pdf"});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    const bool answered = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0;
    return !answered || !query.readAllStandardOutput().trimmed().isEmpty();
}
#endif

} // namespace

void openCatalogDocument(const QString& viewerPath, const QString& documentPath) {
#if defined(Q_OS_WIN)
    QString error;
    if (!forms::Shell(viewerPath, {documentPath}, &error))
        forms::MsgBox("The catalogue " + documentPath + " could not be opened: " + error + ".");
#else
    const QString viewer = mapped(viewerPath);
    const QString document = mapped(documentPath);
    // A viewer given a document it cannot read fails in its own window, or on its standard error alone.
    if (const auto problem = catalog::fileReadProblem(document.toStdString())) {
        forms::MsgBox("The catalogue " + document + " could not be opened: " + QString::fromStdString(*problem) + ".");
        return;
    }
    if (!QFileInfo(document).isFile()) {
        forms::MsgBox("The catalogue " + document + " could not be opened: it is not a file.");
        return;
    }
    QString viewerError;
    if (QFileInfo(viewer).isFile()) {
        if (forms::Shell(viewer, {document}, &viewerError))
            return;
    }
    if (desktopMayOpenPdf() && QDesktopServices::openUrl(QUrl::fromLocalFile(document)))
        return;
    const QString reason =
        viewerError.isEmpty() ? "no PDF viewer was found" : viewerError + ", and no other PDF viewer was found";
    forms::MsgBox("The catalogue " + document + " could not be opened: " + reason +
                  ". A PDF viewer is needed to read it: install one, then try again.");
#endif
}

} // namespace app
