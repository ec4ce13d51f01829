// The card sheet: 52 faces, the joker and the back.

#include <string>

#include "content/art.h"
#include "content/art_draw.h"

namespace quorvell::art {

namespace {

using namespace palette;

constexpr float W = kCardWidth, H = kCardHeight;

struct Suit {
    const char* name;
    const char* glyph;
    Color ink;
    Color tint;  // pale background of the face-card panel
};

// Sheet order, red and black.
const Suit kSuits[4] = {
    {"clubs", "\u2663", kCardBlack, Color::Rgb(0xE4ECF4)},
    {"spades", "\u2660", kCardBlack, Color::Rgb(0xE4ECF4)},
    {"hearts", "\u2665", kCardRed, Color::Rgb(0xFBE7E4)},
    {"diamonds", "\u2666", kCardRed, Color::Rgb(0xFBE7E4)},
};

// The same suits with a colour each.
Suit InFourColours(Suit suit) {
    const std::string name = suit.name;
    if (name == "clubs") {
        suit.ink = kCardGreen;
        suit.tint = Color::Rgb(0xE2F1E4);
    } else if (name == "diamonds") {
        suit.ink = kCardBlue;
        suit.tint = Color::Rgb(0xE2EAF8);
    }
    return suit;
}

const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// The white card every face starts from.
Picture CardBase() {
    Picture card = Blank(kCardWidth, kCardHeight);
    Shape& base = card.AddRoundRect({1, 1, W - 2, H - 2}, 14, Color::White());
    Gradient(base, Color::Rgb(0xF1ECE1));
    Outline(base, kCardEdge, 2);
    return card;
}

// A covered card in a pile shows only its top strip: 34 of its 223 units at either pile card
// size (the step between pile cards grows with the card). The top index is sized and placed
// to read whole in that strip: the rank's descenders (J, Q) end above it, the suit beside.
constexpr float kIndexBand = 32;
constexpr float kIndexSize = 32;

// Large indices: the rank's capitals and the suit as tall as the strip allows, clear of the
// card's top edge.
constexpr float kLargeIndexSize = 42;
constexpr float kLargeIndexTop = 2;

// Rank and suit in the top band and, larger and mirrored, along the bottom edge.
void AddIndex(Picture& card, const std::string& rank, const std::string& glyph, Color ink,
              bool large) {
    if (large) {
        auto& rankTop = card.AddText(rank, 8, kLargeIndexTop, kLargeIndexSize, ink,
                                     TextAlign::Left, true);
        rankTop.box.height = kIndexBand;
        AddCentredText(card, glyph, {W - 27, kLargeIndexTop + kIndexBand * 0.5f + 1},
                       kLargeIndexSize, ink, true);
    } else {
        auto& rankTop = card.AddText(rank, 11, 0, kIndexSize, ink, TextAlign::Left, true);
        rankTop.box.height = kIndexBand;
        AddCentredText(card, glyph, {W - 24, kIndexBand * 0.5f + 1}, kIndexSize, ink, false);
    }
    const float band = 26;
    auto& rankBottom = card.AddText(rank, W - 12, H - band - 24, 42, ink, TextAlign::Right, true);
    rankBottom.box.height = 48;
    AddCentredText(card, glyph, {28, H - band - 1}, 40, ink, false);
}

// Crowns for the court cards, drawn around a point at the crown's base centre.
void AddCrown(Picture& card, int rank, Vec2 base) {
    const Color gold = kGold, edge = kGoldDark;
    const float x = base.x, y = base.y;
    if (rank == 13) {  // king: three tall points with jewels
        Shape& crown = card.AddPolygon({{x - 34, y},
                                        {x - 38, y - 34},
                                        {x - 18, y - 16},
                                        {x, y - 42},
                                        {x + 18, y - 16},
                                        {x + 38, y - 34},
                                        {x + 34, y}},
                                       kGoldLight);
        Outline(Gradient(crown, gold), edge, 2);
        for (float dx : {-38.f, 0.f, 38.f}) {
            AddCircle(card, {x + dx, y - (dx == 0 ? 44 : 36)}, 5, gold).stroke = edge;
        }
        AddCircle(card, {x, y - 9}, 5, kCardRed);
    } else if (rank == 12) {  // queen: five small points with pearls
        std::vector<Vec2> points{{x - 32, y}};
        for (int i = 0; i <= 8; ++i) {
            const float px = x - 32 + 8 * float(i);
            points.push_back({px, y - (i % 2 == 0 ? 30 : 14)});
        }
        points.push_back({x + 32, y});
        Outline(Gradient(card.AddPolygon(points, kGoldLight), gold), edge, 2);
        for (int i = 0; i <= 8; i += 2) {
            AddCircle(card, {x - 32 + 8 * float(i), y - 32}, 4, kCream).stroke = edge;
        }
        AddCircle(card, {x, y - 8}, 4, Color::Rgb(0x2A6FB0));
    } else {  // jack: a cap with a plume
        Outline(Gradient(card.AddRoundRect({x - 30, y - 14, 60, 14}, 5, kGoldLight), gold), edge,
                2);
        Outline(card.AddEllipse({x - 24, y - 34, 48, 26}, kCardRed), edge, 2);
        Outline(card.AddPolygon({{x + 10, y - 28}, {x + 40, y - 52}, {x + 22, y - 24}}, kCream),
                edge, 1.5f);
    }
}

// J, Q, K: a framed panel with the crown over the suit.
void AddCourt(Picture& card, int rank, const Suit& suit) {
    Shape& panel = card.AddRoundRect({30, 54, W - 60, H - 108}, 10, suit.tint);
    Outline(Gradient(panel, Color::White()), kGold, 3);
    AddCrown(card, rank, {W / 2, 108});
    AddCentredText(card, suit.glyph, {W / 2, 138}, 64, suit.ink, false);
}

Picture Face(int rank, const Suit& suit, bool largeIndex) {
    Picture card = CardBase();
    AddIndex(card, kRanks[rank - 1], suit.glyph, suit.ink, largeIndex);
    if (rank > 10) {
        AddCourt(card, rank, suit);
    } else if (rank == 1) {
        AddRing(card, {W / 2, H / 2}, 52, 2, WithAlpha(kGold, 0.9f));
        AddCentredText(card, suit.glyph, {W / 2, H / 2}, 120, suit.ink, false);
    } else {
        AddCentredText(card, suit.glyph, {W / 2, H / 2}, 104, suit.ink, false);
    }
    return card;
}

Picture Joker(bool largeIndex) {
    Picture card = CardBase();
    const Color purple = Color::Rgb(0x6A2C91);
    if (largeIndex)
        card.AddText("JOKER", 8, kLargeIndexTop, 34, purple, TextAlign::Left, true).box.height =
            kIndexBand;
    else
        card.AddText("JOKER", 12, 0, 26, purple, TextAlign::Left, true).box.height = kIndexBand;
    card.AddText("JOKER", W - 14, H - 46, 26, purple, TextAlign::Right, true).box.height = 40;
    const Vec2 face{W / 2, 128};
    // Hat: three floppy points with bells.
    const Color hat[3] = {kCardRed, purple, kGold};
    const Vec2 tips[3] = {
        {face.x - 56, face.y - 52}, {face.x, face.y - 84}, {face.x + 56, face.y - 52}};
    for (int i = 0; i < 3; ++i) {
        const float dx = float(i - 1) * 22;
        Outline(card.AddPolygon(
                    {{face.x + dx - 22, face.y - 26}, tips[i], {face.x + dx + 22, face.y - 26}},
                    hat[i]),
                kCoffeeDark, 2);
        Outline(AddCircle(card, tips[i], 7, kGoldLight), kGoldDark, 2);
    }
    // Collar: a ring of points below the chin.
    std::vector<Vec2> collar;
    for (int i = 0; i <= 8; ++i) {
        const float x = face.x - 44 + 11 * float(i);
        collar.push_back({x, face.y + (i % 2 == 0 ? 50 : 36)});
    }
    collar.push_back({face.x + 30, face.y + 28});
    collar.push_back({face.x - 30, face.y + 28});
    Outline(card.AddPolygon(collar, kGold), kGoldDark, 2);
    Outline(AddCircle(card, face, 34, Color::Rgb(0xFFE2C4)), kCoffeeDark, 2);
    // Eyes, cheeks and a wide grin.
    for (float side : {-1.f, 1.f}) {
        AddCircle(card, {face.x + side * 12, face.y - 8}, 4, kCardBlack);
        AddCircle(card, {face.x + side * 20, face.y + 8}, 6, WithAlpha(kCardRed, 0.35f));
    }
    card.AddPolygon({{face.x - 18, face.y + 6},
                     {face.x + 18, face.y + 6},
                     {face.x + 10, face.y + 20},
                     {face.x, face.y + 23},
                     {face.x - 10, face.y + 20}},
                    Color::Rgb(0x9E1B2A));
    AddCircle(card, {face.x, face.y + 1}, 4, kCardRed);  // nose
    return card;
}

Picture Back() {
    Picture card = CardBase();
    const Rect inner{10, 10, W - 20, H - 20};
    Outline(Gradient(card.AddRoundRect(inner, 9, kFelt), kFeltDark), kGold, 2);
    // A lattice of small diamonds, kept inside the inner panel.
    const float step = 16;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 9; ++col) {
            const float x = 25 + step * float(col), y = 24 + step * float(row) + 2;
            const bool warm = (row + col) % 2 == 0;
            const float r = warm ? 5.f : 3.f;
            card.AddPolygon({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}},
                            WithAlpha(warm ? kGold : kGoldLight, warm ? 0.35f : 0.2f));
        }
    }
    Outline(card.AddRoundRect({17, 17, W - 34, H - 34}, 6, Color::Clear()),
            WithAlpha(kGoldLight, 0.7f), 1.5f);
    const Vec2 centre{W / 2, H / 2};
    Outline(Gradient(AddCircle(card, centre, 40, kFelt), kFeltDark), kGold, 4);
    AddRing(card, centre, 33, 1.5f, WithAlpha(kGoldLight, 0.8f));
    Gradient(AddCentredText(card, "Q", centre, 48, kGoldLight, true), kGold);
    return card;
}

}  // namespace

std::vector<SpritePtr> CardSheet(CardFaces faces) {
    std::vector<SpritePtr> sheet;
    sheet.reserve(54);
    for (const Suit& standard : kSuits) {
        const Suit suit = faces.fourColours ? InFourColours(standard) : standard;
        for (int rank = 1; rank <= 13; ++rank) {
            sheet.push_back(MakeSprite(std::string("card_") + suit.name + "_" + std::to_string(rank),
                                       Face(rank, suit, faces.largeIndices)));
        }
    }
    sheet.push_back(MakeSprite("card_joker", Joker(faces.largeIndices)));
    sheet.push_back(MakeSprite("card_back", Back()));
    return sheet;
}

}  // namespace quorvell::art
