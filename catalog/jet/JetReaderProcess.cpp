#include "catalog/jet/JetReaderProcess.h"

#include "catalog/base/CatalogError.h"
#include "catalog/base/OccupiedBytes.h"
#include "catalog/base/ReadWatch.h"
#include "catalog/base/SecondsText.h"
#include "catalog/jet/JetReadStopped.h"
#include "catalog/jet/ProcessMeter.h"
#include "catalog/paths/ProgramLocation.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <optional>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

#ifndef VEXORIN_HELPER_FROM_BIN
#define VEXORIN_HELPER_FROM_BIN "."
#endif

namespace catalog {
namespace {

// The installed watch, told of the read from its start to its end.
class WatchedRead {
public:
    explicit WatchedRead(const std::string& path) : m_watch(ReadWatch::current()) {
        if (m_watch)
            m_watch->begin(path);
    }
    ~WatchedRead() {
        if (m_watch)
            m_watch->end();
    }
    WatchedRead(const WatchedRead&) = delete;
    WatchedRead& operator=(const WatchedRead&) = delete;

    bool proceed(double share) { return !m_watch || m_watch->proceed(share); }

private:
    ReadWatch* m_watch;
};

} // namespace

class JetReaderProcess::Impl {
public:
    Impl(const std::string& helper, const std::vector<std::string>& arguments, Bounds bounds, std::string description)
        : m_description(std::move(description)), m_bounds(bounds),
          m_watched(arguments.empty() ? std::string() : arguments.front()),
          m_lastMove(std::chrono::steady_clock::now()) {
        QStringList list;
        for (const std::string& argument : arguments)
            list << QString::fromStdString(argument);
        // libmdb warns on standard error, endlessly on some damaged files:
        // nobody reads it, so it must not pile up.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setStandardInputFile(QProcess::nullDevice());
#ifdef __linux__
        // The helper ends with whoever started it, however that ends, and a
        // terminal's Ctrl+C reaches only its starter, which then ends it.
        const pid_t starter = getpid();
        m_process.setChildProcessModifier([starter] {
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != starter)
                _exit(127);
        });
#endif
        m_process.start(QString::fromStdString(helper), list, QIODevice::ReadOnly);
        if (!m_process.waitForStarted(static_cast<int>(m_bounds.stall.count())))
            fail("the Jet reader " + helper + " cannot be started (" + m_process.errorString().toStdString() + ")");
        m_meter.emplace(m_process.processId());
    }

    ~Impl() { end(); }

    [[noreturn]] void fail(const std::string& what) {
        end();
        throw CatalogError(m_description + ": " + what);
    }

    [[noreturn]] void stop(const std::string& what) {
        end();
        throw JetReadStopped(m_description + ": " + what);
    }

    std::string exitDescription() {
        if (m_process.exitStatus() == QProcess::CrashExit)
            return "the Jet reader crashed";
        return "the Jet reader stopped with exit status " + std::to_string(m_process.exitCode());
    }

    void noteProgress(std::uint32_t pagesRead, std::uint32_t pages) {
        m_share = pages == 0 ? -1.0 : std::min(1.0, static_cast<double>(pagesRead) / pages);
    }

    void receive(std::string& buffer) {
        for (;;) {
            // While the answer streams in faster than it is taken, the bounds and the watch still get their turn.
            if (std::chrono::steady_clock::now() - m_lastTurn >= std::chrono::milliseconds(WaitSlice))
                keepWithinBounds();
            const QByteArray received = m_process.readAllStandardOutput();
            if (!received.isEmpty()) {
                buffer.append(received.constData(), static_cast<size_t>(received.size()));
                m_lastMove = std::chrono::steady_clock::now();
                return;
            }
            if (m_process.state() == QProcess::NotRunning)
                fail(exitDescription() + " before the end of its answer; the file may be damaged");
            keepWithinBounds();
            m_process.waitForReadyRead(WaitSlice);
        }
    }

    void finish() {
        while (m_process.state() != QProcess::NotRunning) {
            keepWithinBounds();
            m_process.waitForFinished(WaitSlice);
        }
        if (!m_process.readAllStandardOutput().isEmpty())
            fail("the Jet reader sent more than its answer");
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            fail(exitDescription());
    }

private:
    // Ends the helper when it has spent its processor time, when nothing has
    // moved for too long, or when the person has asked to stop; shows the read.
    void keepWithinBounds() {
        m_lastTurn = std::chrono::steady_clock::now();
        if (m_meter->processorTime() > m_bounds.processorTime)
            fail("the Jet reader spent more than " + secondsText(m_bounds.processorTime) +
                 " of processor time without finishing; the file may be damaged");
        const auto now = m_lastTurn;
        if (const std::uint64_t read = m_meter->bytesRead(); read != m_bytesRead) {
            m_bytesRead = read;
            m_lastMove = now;
        }
        if (now - m_lastMove > m_bounds.stall)
            stop("the Jet reader read nothing and sent nothing for " + secondsText(m_bounds.stall) +
                 "; the drive may not answer");
        if (!m_watched.proceed(m_share))
            stop("the read was stopped before its end");
    }

    // Ends the helper and whatever it started.
    void end() {
        if (m_process.state() == QProcess::NotRunning)
            return;
#ifdef __linux__
        ::kill(-static_cast<pid_t>(m_process.processId()), SIGKILL);
#endif
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // How long one wait for the helper lasts before the bounds are checked and the read shown again.
    static constexpr int WaitSlice = 25;

    QProcess m_process;
    std::string m_description;
    Bounds m_bounds;
    WatchedRead m_watched;
    std::optional<ProcessMeter> m_meter;
    std::uint64_t m_bytesRead = 0;
    std::chrono::steady_clock::time_point m_lastMove;
    std::chrono::steady_clock::time_point m_lastTurn;
    double m_share = -1.0;
};

JetReaderProcess::JetReaderProcess(const std::string& helper, const std::vector<std::string>& arguments,
                                   Bounds bounds, std::string description)
    : m_impl(std::make_unique<Impl>(helper, arguments, bounds, std::move(description))) {}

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

JetReaderProcess::Bounds JetReaderProcess::boundsFor(const std::string& path) {
    // Half a second of processor time for any file and 100 ms more per MiB it
    // occupies: a damaged file under 1 MiB is reported within about a second,
    // while a sound one reads in a small part of its bound (a 52 MB file takes
    // well under a second). A sparse file's holes cost nothing to make, and earn nothing.
    const std::uint64_t occupied = occupiedBytes(path);
    // Thirty seconds without a byte read or sent: far longer than any drive that
    // still works takes for a page, and short enough that a dead share is given up.
    return {std::chrono::milliseconds(500 + static_cast<long long>(occupied * 100 / (1 << 20))),
            std::chrono::seconds(30)};
}

jetwire::JetWireReader JetReaderProcess::answer(std::uint64_t byteLimit) {
    Impl& impl = *m_impl;
    return jetwire::JetWireReader([&impl](std::string& buffer) { impl.receive(buffer); }, byteLimit,
                                  [&impl](std::uint32_t pagesRead, std::uint32_t pages) {
                                      impl.noteProgress(pagesRead, pages);
                                  });
}

void JetReaderProcess::finish() {
    m_impl->finish();
}

void JetReaderProcess::fail(const std::string& what) {
    m_impl->fail(what);
}

} // namespace catalog
