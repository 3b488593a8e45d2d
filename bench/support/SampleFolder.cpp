/*
 * Gives a benchmark a temporary folder and points the environment variable named by DriveVariable
 * at it while the object lives; the destructor restores the variable's earlier value or unsets it.
 * writeSample fills the folder's Vexorin/DATA by running the catalog tool and waiting for it to
 * finish. A moved-from object holds no folder, so its destructor leaves the variable alone and
 * driveC() gives an empty path.
 */
#include "bench/support/SampleFolder.h"

#include "catalog/paths/CatalogFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace benchsupport {
namespace {

constexpr const char* DriveVariable = "VEXORIN_DRIVE_C";

} // namespace

SampleFolder::SampleFolder()
    : m_folder(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vexorin-bench-XXXXXX"))),
      m_hadDriveC(qEnvironmentVariableIsSet(DriveVariable)), m_previousDriveC(qgetenv(DriveVariable)) {
    if (!m_folder->isValid())
        throw std::runtime_error("cannot make a temporary folder: " + m_folder->errorString().toStdString());
    qputenv(DriveVariable, QFile::encodeName(m_folder->path()));
}

// The moved-from object is left with a null m_folder, which makes its destructor and remove() do
// nothing.
SampleFolder::SampleFolder(SampleFolder&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_hadDriveC(other.m_hadDriveC),
      m_previousDriveC(std::move(other.m_previousDriveC)) {}

SampleFolder::~SampleFolder() {
    if (!m_folder)
        return;
    if (m_hadDriveC)
        qputenv(DriveVariable, m_previousDriveC);
    else
        qunsetenv(DriveVariable);
    // QTemporaryDir removes the folder with everything in it.
}

std::filesystem::path SampleFolder::driveC() const {
    return m_folder ? std::filesystem::path(m_folder->path().toStdString()) : std::filesystem::path();
}

std::filesystem::path SampleFolder::dataFolder() const {
    const std::filesystem::path data = driveC() / "Vexorin" / "DATA";
    std::filesystem::create_directories(data);
    return data;
}

void SampleFolder::writeSample(int scale) const {
    const std::filesystem::path tool = VEXORIN_CATALOG_TOOL;
    if (!std::filesystem::exists(tool))
        throw std::runtime_error("no " + tool.string() + ": build the target vexorin-catalog first");
    const std::filesystem::path data = dataFolder();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    // Its complaints, if any, are the reader's only clue.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromStdString(tool.string()),
                  {QStringLiteral("sample"), QString::fromStdString(data.string()), QStringLiteral("--scale"),
                   QString::number(scale)});
    // A timeout of -1 waits without limit; a tool that cannot be started also makes this false.
    const bool finished = process.waitForFinished(-1);
    // A zero exit code is not enough on its own: the parts file must also exist in the data
    // folder.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !std::filesystem::exists(data / catalog::PartsFileName))
        throw std::runtime_error("vexorin-catalog sample --scale " + std::to_string(scale) + " did not make " +
                                 (data / catalog::PartsFileName).string());
}

void SampleFolder::remove() {
    if (m_folder)
        m_folder->remove();
}

} // namespace benchsupport
