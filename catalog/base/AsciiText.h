// ASCII case folding and SQL identifier quoting, shared by every part of the
// catalogue layer and the catalogue tool. Only the ASCII letters fold, whatever
// the locale: table and field names of the catalogue are compared as the Jet
// engine compared them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace catalog {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

inline std::string asciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return asciiLower(c); });
    return text;
}

inline std::string asciiUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return asciiUpper(c); });
    return text;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// The name as a quoted identifier of SQLite: "Order ""Details""".
inline std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace catalog
