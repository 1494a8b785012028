/*
 * Keeps colours and textures in two maps keyed by property name. Both setters raise version_ even
 * when the new value equals the old one.
 */
#include "engine/render/Material.h"

#include "engine/core/Reflect.h"

namespace engine {

// Writes the map directly, so a new material still starts at version 1.
Material::Material(std::string n, Color c, BlendMode b) : name(std::move(n)), blend(b) {
    colors_["_Color"] = c;
}

bool Material::hasProperty(const std::string& p) const { return colors_.count(p) || textures_.count(p); }

Color Material::getColor(const std::string& p) const {
    auto it = colors_.find(p);
    if (it != colors_.end()) return it->second;
    return p == "_EmissionColor" ? Color::black() : Color::white();
}

void Material::setColor(const std::string& p, Color c) {
    colors_[p] = c;
    ++version_;
}

TexturePtr Material::getTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::setTexture(const std::string& p, TexturePtr t) {
    // A null texture removes the entry, so hasProperty no longer finds it there.
    if (t)
        textures_[p] = std::move(t);
    else
        textures_.erase(p);
    ++version_;
}

Color Material::drawColor() const {
    Color c = getColor("_Color");
    // Multiplied per channel: a colour channel of 0.8 under a tint of 0.5 draws as 0.4.
    auto tint = colors_.find("_TintColor");
    if (tint != colors_.end()) c = c * tint->second;
    return c;
}

Dyn toDyn(const MaterialPtr& m) {
    if (!m) return Dyn();
    Dyn o = Dyn::object();
    o.set("name", Dyn(m->name));
    Dyn colors = Dyn::object();
    for (const auto& [k, c] : m->colors())
        colors.set(k, toDyn(c));
    o.set("colors", colors);
    return o;
}

} // namespace engine
