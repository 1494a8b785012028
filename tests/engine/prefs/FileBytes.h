#pragma once
// Whole-file reads and writes, for tests that damage a saved-state file on purpose.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace prefs_test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace prefs_test
