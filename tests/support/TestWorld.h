#pragma once
// A world for tests: virtual clock with a fixed frame time, no window, no sound device.
#include "engine/core/Engine.h"

#include <filesystem>
#include <string>

namespace testing_support {

class TestWorld : public engine::World {
public:
    explicit TestWorld(double frameSeconds = 1.0 / 60.0) {
        useVirtualClock(frameSeconds);
        engine::logging::clear();
    }
    engine::GameObject& spawn(std::string name, engine::Vector3 position = {},
                              engine::Transform* parent = nullptr) {
        auto& go = createObject(std::move(name), parent);
        go.transform().setPosition(position);
        return go;
    }
};

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testing_support

using testing_support::TempDir;
using testing_support::TestWorld;
