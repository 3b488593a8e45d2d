// The confinement of the Jet reader helper, which reads files that come from
// outside: once it has opened its file and made ready (libmdb, the text
// converter and its modules), it gives up for the rest of its life every
// right it does not need to read that file and answer on its pipe.
//
//   - no new privileges (a program it could start gains none);
//   - where the kernel offers Landlock, no file-system access at all;
//   - resource limits: address space (see confine), no file to write (size 0),
//     no core dump, few open files, no new processes;
//   - a system call filter: reading the files it holds, writing to standard
//     output and error, memory, time, waiting on locks, exit. Opening files,
//     sockets, raising a limit, executable memory and terminal control fail
//     with EPERM, so that a library meets a clean error; anything else
//     (starting a program, exec, ptrace, signals to other processes) kills it.
//
// Errors: none are thrown. What the kernel refuses is said in the result;
// the helper then reads without it.
#pragma once

#include <cstdint>
#include <string>

namespace jetreader {

struct Confinement {
    bool filter = false;   // the system call filter is in force
    bool landlock = false; // file-system access is denied by Landlock
    // Empty when the filter is in force; else what the kernel refused, for one line on standard error.
    std::string warning;
};

// Closes every file the process was started with besides standard input,
// output and error: whatever its parent left open must not be readable to it.
// Called first, before the process opens anything of its own.
void closeInheritedFiles();

// Confines the calling process, which reads a file of fileSize bytes: its
// address space is bounded to 256 MiB (the libraries, buffers and a page map)
// plus four times the file (one long value and its text converted to UTF-8
// can be no larger). Single-threaded callers only.
Confinement confine(std::uint64_t fileSize);

} // namespace jetreader
