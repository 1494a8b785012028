#pragma once
// A picture or a plain coloured panel. Filled images show only part of themselves: a bar filling
// horizontally or vertically, or a clock-like radial fill, by a fill amount kept within 0..1.
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

class Image : public Graphic {
public:
    TexturePtr sprite; // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void describe(Operations<Image>& ops) {
        ops.inherit<Graphic>();
        ops.field("fillAmount", &Image::fillAmount_)
            .field("sprite", &Image::sprite)
            .field("type", &Image::type);
    }

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = v != v ? 0.f : clamp01(v); } // NaN reads as empty
    Image& filled(FillMethod method, FillOrigin origin = 0) {
        type = ImageType::Filled;
        fillMethod = method;
        fillOrigin = origin;
        return *this;
    }

private:
    float fillAmount_ = 1.f;
};

} // namespace engine
