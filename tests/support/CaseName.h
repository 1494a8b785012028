#pragma once
// A parameterised case prints as its name, and ctest runs it by that name. CMake's test discovery
// mangles brackets, quotes, ';' and '#', so only the characters a test name carries safely are
// kept: an apostrophe is dropped, any other run of them becomes one space (none next to a colon,
// so a command reads "cmd:frames n:-1").
#include <cctype>
#include <cstring>
#include <ostream>
#include <string_view>

namespace testing_support {

inline void printCaseName(std::string_view name, std::ostream* os) {
    bool gap = false;
    char last = '\0';
    for (char ch : name) {
        if (ch == '\'') continue;
        if (std::isalnum(static_cast<unsigned char>(ch)) || (ch != '\0' && std::strchr(".:/_-", ch))) {
            if (gap && last != '\0' && last != ':' && ch != ':') *os << ' ';
            *os << ch;
            gap = false;
            last = ch;
        } else {
            gap = true;
        }
    }
}

} // namespace testing_support
