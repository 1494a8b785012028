#pragma once
// A component that writes each hook it receives into a shared journal as "label.hook", so tests
// can compare the order of callbacks against the order the frame loop promises.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace probe {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void note(std::string line) { journal().push_back(std::move(line)); }
// Returns the journal and starts a new one.
inline std::vector<std::string> take() {
    auto out = std::move(journal());
    journal().clear();
    return out;
}

class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string label = {}, bool perFrame = true)
        : label_(std::move(label)), perFrame_(perFrame) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        if (perFrame_) note("update");
    }
    void fixedUpdate() override {
        if (perFrame_) note("fixedUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    const std::string& label() const { return label_.empty() ? name() : label_; }

private:
    void note(const char* hook) { probe::note(label() + "." + hook); }
    std::string label_;
    bool perFrame_;
};

} // namespace probe
