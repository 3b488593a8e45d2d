#include "catalog/jet/JetReaderProcess.h"

#include "catalog/base/CatalogError.h"
#include "catalog/jet/PaintingWait.h"
#include "catalog/paths/ProgramLocation.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <filesystem>

#ifndef VEXORIN_HELPER_FROM_BIN
#define VEXORIN_HELPER_FROM_BIN "."
#endif

namespace catalog {

class JetReaderProcess::Impl {
public:
    Impl(const std::string& helper, const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
         std::string description)
        : m_description(std::move(description)), m_timeout(timeout),
          m_deadline(std::chrono::steady_clock::now() + timeout) {
        QStringList list;
        for (const std::string& argument : arguments)
            list << QString::fromStdString(argument);
        // libmdb warns on standard error, endlessly on some damaged files:
        // nobody reads it, so it must not pile up.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start(QString::fromStdString(helper), list, QIODevice::ReadOnly);
        if (!m_process.waitForStarted(static_cast<int>(remaining().count())))
            fail("the Jet reader " + helper + " cannot be started (" + m_process.errorString().toStdString() + ")");
    }

    ~Impl() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    std::chrono::milliseconds remaining() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
        return std::max(left, std::chrono::milliseconds(0));
    }

    [[noreturn]] void fail(const std::string& what) {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        throw CatalogError(m_description + ": " + what);
    }

    std::string exitDescription() {
        if (m_process.exitStatus() == QProcess::CrashExit)
            return "the Jet reader crashed";
        return "the Jet reader stopped with exit status " + std::to_string(m_process.exitCode());
    }

    void receive(std::string& buffer) {
        for (;;) {
            const auto left = remaining();
            if (left.count() == 0)
                fail("the Jet reader did not finish within " + std::to_string(m_timeout.count() / 1000) +
                     " s; the file may be damaged");
            if (m_process.state() == QProcess::NotRunning) {
                const QByteArray rest = m_process.readAllStandardOutput();
                if (rest.isEmpty())
                    fail(exitDescription() + " before the end of its answer; the file may be damaged");
                buffer.append(rest.constData(), static_cast<size_t>(rest.size()));
                return;
            }
            m_process.waitForReadyRead(static_cast<int>(std::min<long long>(left.count(), WaitSlice)));
            const QByteArray got = m_process.readAllStandardOutput();
            m_painting.paint();
            if (!got.isEmpty()) {
                buffer.append(got.constData(), static_cast<size_t>(got.size()));
                return;
            }
        }
    }

    void finish() {
        while (m_process.state() != QProcess::NotRunning) {
            if (remaining().count() == 0)
                fail("the Jet reader did not finish within its time bound");
            m_process.waitForFinished(static_cast<int>(std::min<long long>(remaining().count() + 1, WaitSlice)));
            m_painting.paint();
        }
        if (!m_process.readAllStandardOutput().isEmpty())
            fail("the Jet reader sent more than its answer");
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            fail(exitDescription());
    }

    // How long one wait for the helper lasts before the windows may repaint.
    static constexpr long long WaitSlice = 25;

    QProcess m_process;
    PaintingWait m_painting;
    std::string m_description;
    std::chrono::milliseconds m_timeout;
    std::chrono::steady_clock::time_point m_deadline;
};

JetReaderProcess::JetReaderProcess(const std::string& helper, const std::vector<std::string>& arguments,
                                   std::chrono::milliseconds timeout, std::string description)
    : m_impl(std::make_unique<Impl>(helper, arguments, timeout, std::move(description))) {}

JetReaderProcess::~JetReaderProcess() = default;
JetReaderProcess::JetReaderProcess(JetReaderProcess&&) noexcept = default;
JetReaderProcess& JetReaderProcess::operator=(JetReaderProcess&&) noexcept = default;

std::string JetReaderProcess::helperPath() {
    namespace fs = std::filesystem;
#ifdef _WIN32
    const fs::path name = "vexorin-jet-reader.exe";
#else
    const fs::path name = "vexorin-jet-reader";
#endif
    // In the build tree the helper lands beside the program; an installed
    // program finds it in its helper folder, wherever the whole was installed.
    const fs::path folder = programFolder();
    std::error_code error;
    if (fs::exists(folder / name, error))
        return (folder / name).string();
    return (folder / VEXORIN_HELPER_FROM_BIN / name).lexically_normal().string();
}

std::chrono::milliseconds JetReaderProcess::timeoutFor(std::uintmax_t fileSize) {
    // Half a second for any file and 400 ms more per MiB: a damaged file under
    // 1 MiB is reported within a second, while a sound one reads in a small
    // part of its bound (the 55 MB file of a million rows in about one second of 22).
    return std::chrono::milliseconds(500 + static_cast<long long>(fileSize * 400 / (1 << 20)));
}

void JetReaderProcess::receive(std::string& buffer) {
    m_impl->receive(buffer);
}

void JetReaderProcess::finish() {
    m_impl->finish();
}

void JetReaderProcess::fail(const std::string& what) {
    m_impl->fail(what);
}

} // namespace catalog
