#include "catalog/jetreader/Confinement.h"

#include <seccomp.h>

#include <linux/landlock.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <memory>

namespace jetreader {
namespace {

// Its catalogue (libmdb's descriptor and the page reader's), standard input,
// output and error, with room to spare.
const rlim_t FewFiles = 8;
const std::uint64_t AddressSpaceBase = std::uint64_t{256} << 20;
const std::uint64_t AddressSpacePerFileByte = 4;

void limit(int resource, rlim_t value) {
    // Soft and hard limit alike, so that not even a process without the filter can raise it again.
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

// Denies every file-system access from now on, where the kernel has Landlock.
bool denyFileSystem() {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1)
        return false;
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs =
        LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE |
        LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
        LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
        LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
        LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2)
        attributes.handled_access_fs |= LANDLOCK_ACCESS_FS_REFER;
    // No rule grants anything: each handled access is denied everywhere.
    const long ruleset = syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (ruleset < 0)
        return false;
    const bool restricted = syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(static_cast<int>(ruleset));
    return restricted;
}

struct FilterRelease {
    void operator()(void* filter) const { seccomp_release(filter); }
};

// Loads the system call filter; returns the kernel's or libseccomp's error, 0 when it is in force.
int loadFilter() {
    std::unique_ptr<void, FilterRelease> filter(seccomp_init(SCMP_ACT_KILL_PROCESS));
    if (!filter)
        return -ENOMEM;
    scmp_filter_ctx ctx = filter.get();
    int rc = 0;
    const auto rule = [&](std::uint32_t action, int call, std::initializer_list<scmp_arg_cmp> args = {}) {
        if (rc == 0)
            rc = seccomp_rule_add_array(ctx, action, call, static_cast<unsigned>(args.size()), args.begin());
    };
    const std::uint32_t Allow = SCMP_ACT_ALLOW;
    const std::uint32_t Refuse = SCMP_ACT_ERRNO(EPERM);

    // Reading its catalogue through the descriptors it holds; libmdb looks at
    // the file's size before each page, by fstat, which glibc makes an
    // fstatat of an empty path.
    for (const int call : {SCMP_SYS(read), SCMP_SYS(pread64), SCMP_SYS(readv), SCMP_SYS(lseek), SCMP_SYS(fstat)})
        rule(Allow, call);
    rule(Allow, SCMP_SYS(newfstatat), {SCMP_A3(SCMP_CMP_EQ, AT_EMPTY_PATH)});
    rule(Refuse, SCMP_SYS(newfstatat), {SCMP_A3(SCMP_CMP_NE, AT_EMPTY_PATH)});
    // Its answer on standard output; libmdb's warnings on standard error.
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev)})
        for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
            rule(Allow, call, {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
    // Memory, never executable.
    for (const int call : {SCMP_SYS(brk), SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(madvise)})
        rule(Allow, call);
    for (const int call : {SCMP_SYS(mmap), SCMP_SYS(mprotect)}) {
        rule(Allow, call, {SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)});
        rule(Refuse, call, {SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, PROT_EXEC)});
    }
    // Time, and waiting, which grants nothing (a drive slowed for tests waits inside the reads), glibc's
    // locks, the end of the process and closing its file.
    for (const int call : {SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday), SCMP_SYS(time),
                           SCMP_SYS(nanosleep), SCMP_SYS(clock_nanosleep), SCMP_SYS(futex), SCMP_SYS(exit),
                           SCMP_SYS(exit_group), SCMP_SYS(close)})
        rule(Allow, call);
    // abort() (an escaped exception, glibc's heap checks) signals the process itself, and no other; a
    // sanitizer looks at the signal stack when an exception is thrown.
    for (const int call :
         {SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigreturn), SCMP_SYS(getpid), SCMP_SYS(gettid), SCMP_SYS(sigaltstack)})
        rule(Allow, call);
    rule(Allow, SCMP_SYS(tgkill), {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid()))});
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer tries whether memory can be read by writing it to a pipe of its own.
    for (const int call : {SCMP_SYS(pipe), SCMP_SYS(pipe2), SCMP_SYS(write)})
        rule(Allow, call);
#endif
    // A clean error where a library may try: files, sockets, limits, terminals.
    for (const int call : {SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat), SCMP_SYS(stat),
                           SCMP_SYS(lstat), SCMP_SYS(statx), SCMP_SYS(access), SCMP_SYS(faccessat),
                           SCMP_SYS(faccessat2), SCMP_SYS(readlink), SCMP_SYS(readlinkat), SCMP_SYS(socket),
                           SCMP_SYS(socketpair), SCMP_SYS(setrlimit), SCMP_SYS(prlimit64), SCMP_SYS(ioctl)})
        rule(Refuse, call);
    if (rc != 0)
        return rc;
    return seccomp_load(ctx);
}

} // namespace

void closeInheritedFiles() {
    if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0)
        return;
    // A kernel without close_range: every descriptor the limit allows.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    for (rlim_t fd = 3; fd < files.rlim_cur && fd < 65536; ++fd)
        close(static_cast<int>(fd));
}

Confinement confine(std::uint64_t fileSize) {
    Confinement result;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's leak check reads /proc and stops the process with a
    // thread and ptrace, which the confinement forbids: it runs now, not at exit.
    __lsan_do_leak_check();
#endif
    // Needed for Landlock and for a filter without privileges; itself a bound on anything started later.
    const bool noNewPrivileges = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    const int privilegesError = errno;
    result.landlock = noNewPrivileges && denyFileSystem();
    // A sanitizer's shadow memory alone lies far beyond any bound of the address space.
#if !defined(__SANITIZE_ADDRESS__)
    limit(RLIMIT_AS, static_cast<rlim_t>(AddressSpaceBase + AddressSpacePerFileByte * fileSize));
#endif
    limit(RLIMIT_FSIZE, 0);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_NOFILE, FewFiles);
    limit(RLIMIT_NPROC, 0);
    const int rc = noNewPrivileges ? loadFilter() : -privilegesError;
    result.filter = rc == 0;
    if (!result.filter)
        result.warning = std::string("the system call filter could not be put in force (") + std::strerror(-rc) +
                         "); reading without it";
    return result;
}

} // namespace jetreader
