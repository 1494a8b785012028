#pragma once
// A template is a named builder: instantiate() makes a fresh root named name + "(Clone)" and lets
// the builder add its components and children and wire every reference itself.
#include "engine/core/Value.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return bool(build); }
    bool operator==(const Template& o) const { return name == o.name && bool(build) == bool(o.build); }
};

inline Dyn toDyn(const Template& t) { return t ? Dyn(t.name) : Dyn(); }

// Templates that assets refer to by name (a car list names its car templates).
void registerTemplate(const Template& t);
const Template* findTemplate(std::string_view name);
bool fromDyn(const Dyn& d, Template& t);

} // namespace engine
