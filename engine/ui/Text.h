#pragma once
// A text label: the string, font size (canvas units), colour and where in its rect it sits.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    std::string font; // empty: the game's default font

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.f); }

    static void describe(Operations<Text>& ops) {
        ops.inherit<Graphic>();
        ops.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment);
    }
};

} // namespace engine
