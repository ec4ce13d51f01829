#pragma once
// Pictures as data: what a sprite looks like, described as a list of filled shapes and text
// runs in the picture's own pixel grid (origin at the top-left corner, y down). The game's
// artwork is made of these at start-up; only the renderer in platform/sdl/ turns them into
// pixels, the first time a picture is drawn.

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace quorvell {

enum class TextAlign { Left, Center, Right };

struct Shape {
    enum class Kind {
        RoundRect,  // box with corner radius
        Ellipse,    // ellipse inscribed in box
        Polygon,    // closed polygon through points (any winding, non-zero fill)
        Line,       // thick segment from points[0] to points[1], width = strokeWidth
        Text        // a run of UTF-8 text; box.x/box.y is the anchor, align picks the side
    };
    Kind kind = Kind::RoundRect;
    Rect box;                  // x, y = top-left corner, y down
    float radius = 0;          // RoundRect corner radius
    std::vector<Vec2> points;  // Polygon, Line
    Color fill = Color::White();
    Color fillBottom = Color::Clear();  // when its alpha > 0: vertical gradient fill -> fillBottom
    Color stroke = Color::Clear();      // outline colour (RoundRect, Ellipse, Polygon)
    float strokeWidth = 0;
    std::string text;                   // Text
    float fontSize = 16;                // Text, in picture pixels
    bool bold = false;                  // Text
    TextAlign align = TextAlign::Left;  // Text: which side of the run sits at box.x
    // Text: box.y is the top of the run's line box; box.height > 0 centres vertically in it.
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Shape> shapes;  // drawn in order, later over earlier

    // Convenience builders used by the artwork code.
    Shape& AddRoundRect(Rect box, float radius, Color fill);
    Shape& AddEllipse(Rect box, Color fill);
    Shape& AddPolygon(std::vector<Vec2> points, Color fill);
    Shape& AddLine(Vec2 from, Vec2 to, float width, Color color);
    Shape& AddText(const std::string& text, float x, float y, float size, Color color,
                   TextAlign align = TextAlign::Left, bool bold = false);
};

// A sprite: a named picture drawn into a rectangle. Every sprite of the game has one.
struct Sprite {
    std::string name;
    std::shared_ptr<const Picture> picture;
};
using SpritePtr = std::shared_ptr<const Sprite>;

SpritePtr MakeSprite(const std::string& name, Picture picture);

}  // namespace quorvell
