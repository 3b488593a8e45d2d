#include "catalog/jet/JetReaderProcess.h"

#include "catalog/base/CatalogError.h"
#include "catalog/base/ReadWatch.h"
#include "catalog/jet/JetReadStopped.h"
#include "catalog/jet/ProcessMeter.h"
#include "catalog/jetwire/JetWire.h"
#include "catalog/paths/ProgramLocation.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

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

// A time in seconds to the millisecond, without trailing zeros: "0.539 s", "1.5 s", "2 s".
std::string secondsText(std::chrono::milliseconds bound) {
    std::string text = std::to_string(bound.count() / 1000);
    if (const long long fraction = bound.count() % 1000; fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + " s";
}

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

    // Makes count bytes available at m_position, waiting for the helper within its bounds.
    const char* need(size_t count) {
        // While the answer streams in faster than it is taken, the bounds and the watch still get their turn.
        if (++m_needs % 4096 == 0 && std::chrono::steady_clock::now() - m_lastTurn >= std::chrono::milliseconds(WaitSlice))
            keepWithinBounds();
        while (static_cast<size_t>(m_buffer.size()) - m_position < count) {
            if (m_position > (1 << 20)) {
                m_buffer.remove(0, static_cast<qsizetype>(m_position));
                m_position = 0;
            }
            if (m_process.state() == QProcess::NotRunning) {
                const QByteArray rest = m_process.readAllStandardOutput();
                if (rest.isEmpty())
                    fail(exitDescription() + " before the end of its answer; the file may be damaged");
                m_buffer += rest;
                continue;
            }
            keepWithinBounds();
            m_process.waitForReadyRead(WaitSlice);
            take(m_process.readAllStandardOutput());
        }
        const char* data = m_buffer.constData() + m_position;
        m_position += count;
        return data;
    }

    void finish() {
        if (static_cast<size_t>(m_buffer.size()) != m_position)
            fail("the Jet reader sent more than its answer");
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
    void take(const QByteArray& received) {
        if (received.isEmpty())
            return;
        m_buffer += received;
        m_lastMove = std::chrono::steady_clock::now();
    }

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
    QByteArray m_buffer;
    size_t m_position = 0;
    std::string m_description;
    Bounds m_bounds;
    WatchedRead m_watched;
    std::optional<ProcessMeter> m_meter;
    std::uint64_t m_bytesRead = 0;
    std::chrono::steady_clock::time_point m_lastMove;
    std::chrono::steady_clock::time_point m_lastTurn;
    std::uint64_t m_needs = 0;
    double m_share = -1.0;
};

JetReaderProcess::JetReaderProcess(const std::string& helper, const std::vector<std::string>& arguments,
                                   Bounds bounds, std::string description)
    : m_impl(std::make_unique<Impl>(helper, arguments, bounds, std::move(description))) {
    const char* magic = m_impl->need(sizeof jetwire::Magic);
    if (std::memcmp(magic, jetwire::Magic, sizeof jetwire::Magic) != 0)
        malformed("the Jet reader's answer does not begin as it must");
}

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
    struct stat info {};
    std::uint64_t occupied = 0;
    if (::stat(path.c_str(), &info) == 0)
        occupied = std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_blocks) * 512,
                                           static_cast<std::uint64_t>(info.st_size));
    // Thirty seconds without a byte read or sent: far longer than any drive that
    // still works takes for a page, and short enough that a dead share is given up.
    return {std::chrono::milliseconds(500 + static_cast<long long>(occupied * 100 / (1 << 20))),
            std::chrono::seconds(30)};
}

std::uint8_t JetReaderProcess::frame() {
    std::uint8_t kind = byte();
    while (kind == jetwire::Progress) {
        const std::uint32_t pagesRead = u32();
        m_impl->noteProgress(pagesRead, u32());
        kind = byte();
    }
    return kind;
}

std::uint8_t JetReaderProcess::byte() {
    return static_cast<std::uint8_t>(*m_impl->need(1));
}

std::uint32_t JetReaderProcess::u32() {
    const auto* p = reinterpret_cast<const unsigned char*>(m_impl->need(4));
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t JetReaderProcess::u64() {
    const auto* p = reinterpret_cast<const unsigned char*>(m_impl->need(8));
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

double JetReaderProcess::f64() {
    return std::bit_cast<double>(u64());
}

std::string JetReaderProcess::str(std::uint32_t maxLength) {
    return std::string(view(maxLength));
}

std::string_view JetReaderProcess::view(std::uint32_t maxLength) {
    const std::uint32_t length = u32();
    if (length > maxLength)
        malformed("the Jet reader sent a value of " + std::to_string(length) + " bytes");
    return std::string_view(m_impl->need(length), length);
}

void JetReaderProcess::failureFrame() {
    const std::string description = str(jetwire::MaxNameLength * 4);
    m_impl->fail(description);
}

void JetReaderProcess::finish() {
    m_impl->finish();
}

void JetReaderProcess::malformed(const std::string& what) {
    m_impl->fail(what + "; its answer is malformed");
}

} // namespace catalog
