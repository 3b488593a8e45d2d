// jet_confinement_probe FILE: a stand-in for the Jet reader helper, for the
// tests only. It opens FILE and confines itself with the helper's own code,
// as the helper does, then tries the act that VEXORIN_PROBE_ACT names on
// VEXORIN_PROBE_PATH and prints after the stream's first bytes what became of
// it: "done", or "refused" and the error. An act the filter answers by
// killing prints nothing.
#include "catalog/jetreader/Confinement.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// The act's result: 0 when it was done, else the error it met.
int act(const std::string& name, const char* path) {
    if (name == "open-read")
        return open(path, O_RDONLY) >= 0 ? 0 : errno;
    if (name == "open-write")
        return open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600) >= 0 ? 0 : errno;
    if (name == "socket")
        return socket(AF_INET, SOCK_STREAM, 0) >= 0 ? 0 : errno;
    if (name == "local-socket")
        return socket(AF_UNIX, SOCK_STREAM, 0) >= 0 ? 0 : errno;
    if (name == "raise-limit") {
        const rlimit more{RLIM_INFINITY, RLIM_INFINITY};
        return setrlimit(RLIMIT_FSIZE, &more) == 0 ? 0 : errno;
    }
    if (name == "executable-memory")
        return mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED ? 0 : errno;
    if (name == "start-program") {
        const std::string touch = std::string("touch '") + path + "'";
        char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(touch.c_str()),
                              nullptr};
        pid_t child = 0;
        const int rc = posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environ);
        if (rc != 0)
            return rc;
        waitpid(child, nullptr, 0);
        return 0;
    }
    if (name == "signal-parent")
        return kill(getppid(), 0) == 0 ? 0 : errno;
    return EINVAL;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    jetreader::closeInheritedFiles();
    const int file = open(argv[1], O_RDONLY);
    if (file < 0)
        return 2;
    std::fputs("VXJ1", stdout);
    std::fflush(stdout);
    std::error_code error;
    const jetreader::Confinement confinement = jetreader::confine(std::filesystem::file_size(argv[1], error));
    if (!confinement.filter)
        std::fprintf(stderr, "jet_confinement_probe: %s\n", confinement.warning.c_str());
    const char* name = std::getenv("VEXORIN_PROBE_ACT");
    const char* path = std::getenv("VEXORIN_PROBE_PATH");
    const int result = act(name ? name : "", path ? path : "");
    if (result == 0)
        std::printf("done\n");
    else
        std::printf("refused %s\n", std::strerror(result));
    std::fflush(stdout);
    return 0;
}
