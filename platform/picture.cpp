/*
 * Builds pictures as plain data. Each Add call fills in one Shape, moves it to the end of the list
 * and returns a reference to it there, so that the caller can still set fields the call leaves at
 * their defaults, such as an outline or a gradient. The next Add may move the list in memory, so a
 * returned reference is to be used before then. MakeSprite takes the finished picture and shares
 * it as const from there on.
 */
#include "platform/picture.h"

namespace quorvell {

Shape& Picture::AddRoundRect(Rect box, float radius, Color fill) {
    Shape s;
    s.kind = Shape::Kind::RoundRect;
    s.box = box;
    s.radius = radius;
    s.fill = fill;
    shapes.push_back(std::move(s));
    return shapes.back();
}

Shape& Picture::AddEllipse(Rect box, Color fill) {
    Shape s;
    s.kind = Shape::Kind::Ellipse;
    s.box = box;
    s.fill = fill;
    shapes.push_back(std::move(s));
    return shapes.back();
}

Shape& Picture::AddPolygon(std::vector<Vec2> points, Color fill) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    shapes.push_back(std::move(s));
    return shapes.back();
}

Shape& Picture::AddLine(Vec2 from, Vec2 to, float width, Color color) {
    Shape s;
    s.kind = Shape::Kind::Line;
    s.points = {from, to};
    s.strokeWidth = width;
    s.fill = color;
    shapes.push_back(std::move(s));
    return shapes.back();
}

Shape& Picture::AddText(const std::string& text, float x, float y, float size, Color color,
                        TextAlign align, bool bold) {
    Shape s;
    s.kind = Shape::Kind::Text;
    s.text = text;
    // Height stays 0, so y is the top of the run; a caller who wants it centred vertically sets
    // box.height on the returned shape.
    s.box = {x, y, 0, 0};
    s.fontSize = size;
    s.fill = color;
    s.align = align;
    s.bold = bold;
    shapes.push_back(std::move(s));
    return shapes.back();
}

SpritePtr MakeSprite(const std::string& name, Picture picture) {
    // Pictures are kept for the whole run (a sprite drawn at a new size is laid out again
    // from them): without the room their lists grew into, a quarter less.
    picture.shapes.shrink_to_fit();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->picture = std::make_shared<const Picture>(std::move(picture));
    return sprite;
}

}  // namespace quorvell
