// Environment variables set for the scope of a test, put back as they were afterwards.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    // Puts back every variable set through this object.
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Sets name to value, or unsets it when value is null.
    void set(const std::string& name, const char* value);

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace testsupport
