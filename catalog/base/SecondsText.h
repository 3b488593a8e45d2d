// A time as the catalogue layer's messages tell it: in seconds to the
// millisecond, without trailing zeros ("0.539 s", "1.5 s", "30 s"), so that a
// bound of half a second never reads as "0 s".
#pragma once

#include <chrono>
#include <string>

namespace catalog {

inline std::string secondsText(std::chrono::milliseconds time) {
    std::string text = std::to_string(time.count() / 1000);
    if (const long long fraction = time.count() % 1000; fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + " s";
}

} // namespace catalog
