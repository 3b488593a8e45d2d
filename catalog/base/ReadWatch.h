// What a person sees of a long read of a catalogue file, and how they stop it.
// The program shows a window over the waiting form, the catalogue tool a line
// on a terminal; the catalogue layer only reports and asks, and needs to know
// neither. The program or tool installs its watch at its start; without one a
// read shows nothing and cannot be stopped.
//
// Errors: a watch throws nothing.
#pragma once

#include <string>

namespace catalog {

class ReadWatch {
public:
    virtual ~ReadWatch() = default;

    // A read of the file at path begins. Nothing need show before it has lasted a second.
    virtual void begin(const std::string& path) = 0;
    // Called every few tens of milliseconds while the read goes on, with the share
    // of the table read so far (0 to 1), or a negative share while it is unknown.
    // False once the person has asked to stop the read.
    virtual bool proceed(double share) = 0;
    // The read is over: done, failed or stopped.
    virtual void end() = 0;

    // The watch in force, or nullptr; the installer keeps it alive while installed.
    static ReadWatch* current() { return slot(); }
    static void install(ReadWatch* watch) { slot() = watch; }

private:
    static ReadWatch*& slot() {
        static ReadWatch* watch = nullptr;
        return watch;
    }
};

} // namespace catalog
