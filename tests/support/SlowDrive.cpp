// A slow drive for tests, without root: loaded with LD_PRELOAD into a process
// (a Jet reader started by a test, or any other reader), it makes the reads of
// one named file wait as a drive of a given speed would. As the system's page
// cache does, a block read once comes at once the next time.
//
//     VEXORIN_SLOW_FILE=/tmp/x/PartsNo.MDB  the file (any path to it: matched by device and inode)
//     VEXORIN_SLOW_RATE=2000000             bytes per second (default 1 MB/s)
//
// It wraps read, pread, pread64 and fread; reads of other files pass untouched.
// The file and the rate are looked up once, when the library is loaded: a
// confined reader may no longer look at paths when it reads.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

template <class Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

const off_t Block = 4096;

struct SlowedFile {
    bool set = false;
    dev_t device = 0;
    ino_t inode = 0;
    double rate = 1e6;
};

SlowedFile slowedFile;

[[gnu::constructor]] void findSlowedFile() {
    const char* slowed = std::getenv("VEXORIN_SLOW_FILE");
    struct stat wanted {};
    if (!slowed || stat(slowed, &wanted) != 0)
        return;
    const char* rateText = std::getenv("VEXORIN_SLOW_RATE");
    slowedFile = {true, wanted.st_dev, wanted.st_ino, rateText ? std::atof(rateText) : 1e6};
}

// Sleeps as long as the drive takes for the blocks of bytes at offset not read before, when fd is the slowed file.
void delay(int fd, off_t offset, size_t bytes) {
    static std::vector<bool> cached;
    struct stat reading {};
    if (!slowedFile.set || slowedFile.rate <= 0 || bytes == 0 || offset < 0 || fstat(fd, &reading) != 0)
        return;
    if (slowedFile.device != reading.st_dev || slowedFile.inode != reading.st_ino)
        return;
    const double rate = slowedFile.rate;
    size_t fresh = 0;
    for (off_t block = offset / Block; block <= (offset + static_cast<off_t>(bytes) - 1) / Block; ++block) {
        if (static_cast<size_t>(block) >= cached.size())
            cached.resize(static_cast<size_t>(block) + 1);
        if (!cached[static_cast<size_t>(block)])
            fresh += Block;
        cached[static_cast<size_t>(block)] = true;
    }
    const double seconds = static_cast<double>(fresh) / rate;
    timespec wait{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

} // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    delay(fd, lseek(fd, 0, SEEK_CUR), count);
    return real(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    delay(fd, offset, count);
    return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    delay(fd, offset, count);
    return real(fd, buffer, count, offset);
}

size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    delay(fileno(stream), ftello(stream), size * count);
    return real(buffer, size, count, stream);
}

} // extern "C"
