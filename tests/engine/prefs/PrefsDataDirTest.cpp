/*
 * Runs defaultDataDir() under different settings of XDG_DATA_HOME: an absolute path is used, while
 * an unset, empty or relative one gives way to .local/share under HOME. EnvVar objects set both
 * variables for a case and restore them at the end of each loop pass.
 */
#include "engine/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the environment for one case and puts it back afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because the setenv() below may invalidate the pointer from
        // getenv().
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsDataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/highway-gunner"},
        {nullptr, "/home/ann", "/home/ann/.local/share/highway-gunner"},
        {"", "/home/ann", "/home/ann/.local/share/highway-gunner"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/highway-gunner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(engine::defaultDataDir("highway-gunner"), std::filesystem::path(c.expected));
    }
}

} // namespace
