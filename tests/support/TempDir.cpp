/*
 * Ties a uniquely named folder, contents included, to an object's lifetime.
 */
#include "support/TestWorld.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hg-test-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing in the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
