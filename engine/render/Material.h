#pragma once
// How a surface looks: named colour properties ("_Color" is the main colour, "_TintColor" the
// tint of additive effects, "_EmissionColor" the glow), an optional texture per name ("_MainTex")
// and a blend mode. Materials are shared between renderers; a renderer's material() gives it a
// copy of its own before the first change.
#include "engine/core/Value.h"
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white(), BlendMode blend = BlendMode::Opaque);

    std::string name;
    BlendMode blend = BlendMode::Opaque;
    // Unlit materials ignore the lights and the fog (glow, sky, light cones).
    bool unlit = false;

    bool hasProperty(const std::string& property) const;
    // An unset colour reads as white (black for "_EmissionColor"), as a fresh shader would show it.
    Color getColor(const std::string& property) const;
    void setColor(const std::string& property, Color c);
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    TexturePtr getTexture(const std::string& property) const;
    void setTexture(const std::string& property, TexturePtr t);
    TexturePtr mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, TexturePtr>& textures() const { return textures_; }

    // The colour a renderer draws with: "_Color" times "_TintColor" when either is set.
    Color drawColor() const;
    // Bumped on every change, so batches built from this material know to refresh.
    unsigned version() const { return version_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, TexturePtr> textures_;
    unsigned version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(std::string name, Color color = Color::white(),
                                BlendMode blend = BlendMode::Opaque) {
    return std::make_shared<Material>(std::move(name), color, blend);
}

// The dump shows a material as its name and colours.
Dyn toDyn(const MaterialPtr& m);

} // namespace engine
