// The "Statistics" popup, made from its template at every opening: a table of eight rows
// with a column for tournament matches and one for practice, a note for a damaged ledger and
// the close control in the corner. Landscape has a wider, lower panel and closer rows.
#include <array>
#include <string>

#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "flow/statistics_popup.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace quorvell::content {

namespace {

constexpr Color kFaint = Color::Rgb(0x6B4C2E);

// One orientation's table, from the panel's centre.
struct TableLayout {
    // Offsets are from the panel's centre with y growing upwards, so the negative rowStep sends
    // later rows down. noteY is the streak note's line; the damaged-ledger note is placed from it
    // too.
    Vec2 panel;
    float headerY, firstRowY, rowStep, rowHeight, noteY;
    // labelLeft is the left edge of the label, while tournamentX and practiceX are the middles of
    // their columns.
    float labelLeft, labelWidth, tournamentX, practiceX, bandWidth;
};
// In portrait the eighth row sits at 385 - 7 * 106 = -357 and its band ends at -403, clear of the
// note at -470. Steps of 106 with bands of 92 leave gaps of 14. Another row or a larger step has
// to be checked against noteY in both layouts.
constexpr TableLayout kPortrait{{900, 1340}, 480, 385, -106, 92, -470, -365, 390, 110, 290, 780};
constexpr TableLayout kLandscape{{1300, 1020}, 335, 255, -80, 70, -395, -540, 520, 220, 440, 1120};

// The index is the row: entry i labels the values held in stats.tournament[i] and
// stats.practice[i], so reordering the keys alone would put labels beside the wrong numbers. Too
// few keys would still compile and leave null pointers at the end.
const std::array<const char*, StatisticsPopup::kRows> kRowKeys{
    "statsPlayed",  "statsAverage",  "statsBest",   "statsBoardsCleared",
    "statsKeysFound", "statsBestCombo", "statsStreak", "statsBestStreak"};

// A part of the table at its place in each orientation.
void Place(OrientationLayout& layout, GameObject* part, Vec2 portrait, Vec2 landscape,
           Vec2 portraitSize = {}, Vec2 landscapeSize = {}) {
    layout.Add(part, {kCentre, portrait, portraitSize}, {kCentre, landscape, landscapeSize});
}

std::unique_ptr<GameObject> BuildStatistics(Engine& engine) {
    auto popup = MakePopupRoot(engine, "Statistics");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = AddPopupPanel(*popup, "Panel", "statistics", kPortrait.panel);
    auto& layout = popup->AddComponent<OrientationLayout>();
    // The panel is resized along with its parts, since the offsets in each TableLayout only fit
    // that layout's own panel size.
    layout.Add(&panel, {kCentre, {}, kPortrait.panel}, {kCentre, {}, kLandscape.panel});
    auto& stats = panel.AddComponent<StatisticsPopup>();

    const TableLayout& p = kPortrait;
    const TableLayout& l = kLandscape;
    // The key serves twice, as the caption's text key and as the end of the object's name, such as
    // "Header_tournament".
    for (auto [key, px, lx] : {std::tuple{"tournament", p.tournamentX, l.tournamentX},
                               std::tuple{"practice", p.practiceX, l.practiceX}}) {
        Text& header = AddCaption(panel, std::string("Header_") + key, key,
                                  PanelInk(34, kFaint, true), kCentre, {}, {190, 60});
        header.gameObject().rect().pivot = kCentre;
        Place(layout, &header.gameObject(), {px, p.headerY}, {lx, l.headerY});
    }
    for (size_t i = 0; i < kRowKeys.size(); ++i) {
        const float py = p.firstRowY + p.rowStep * float(i);
        const float ly = l.firstRowY + l.rowStep * float(i);
        GameObject* band = AddPart(panel, "Row" + std::to_string(i), {p.bandWidth, p.rowHeight});
        // Even rows, counted from 0, get the stronger tint, so neighbouring bands can be told
        // apart.
        AddPicture(*band, engine.resources().GetSprite("screens/white"),
                   Color::Rgb(0x8B5A2B, i % 2 ? 0.08f : 0.16f));
        Place(layout, band, {0, py}, {0, ly}, {p.bandWidth, p.rowHeight},
              {l.bandWidth, l.rowHeight});
        Text& label = AddCaption(panel, "Label" + std::to_string(i), kRowKeys[i],
                                 PanelInk(38, kPanelInk, false, TextAlign::Left), kCentre, {},
                                 {p.labelWidth, 70});
        // Pivoting on the left edge makes labelLeft the point where every label begins, though the
        // label's width changes from 390 to 520 between orientations.
        label.gameObject().rect().pivot = {0, 0.5f};
        Place(layout, &label.gameObject(), {p.labelLeft, py}, {l.labelLeft, ly},
              {p.labelWidth, 70}, {l.labelWidth, 66});
        // The component keeps pointers to these texts, which belong to the panel; "0" is just the
        // starting text.
        stats.tournament[i] = &AddValueText(panel, "Tournament" + std::to_string(i), "0",
                                            PanelInk(42, kPanelInk, true), {180, 70});
        Place(layout, &stats.tournament[i]->gameObject(), {p.tournamentX, py},
              {l.tournamentX, ly});
        stats.practice[i] = &AddValueText(panel, "Practice" + std::to_string(i), "0",
                                          PanelInk(42, kPanelInk, true), {180, 70});
        Place(layout, &stats.practice[i]->gameObject(), {p.practiceX, py}, {l.practiceX, ly});
    }
    // What a streak is, and below it what became of lines that could not be read.
    Text& streaks = AddCaption(panel, "StreakNote", "statsStreakNote", PanelInk(32, kFaint),
                               kCentre, {}, {760, 50});
    streaks.gameObject().rect().pivot = kCentre;
    Place(layout, &streaks.gameObject(), {0, p.noteY}, {0, l.noteY});
    Text& note = AddCaption(panel, "UnreadableNote", "statsUnreadable", PanelInk(32, kFaint),
                            kCentre, {}, {760, 50});
    note.gameObject().rect().pivot = kCentre;
    Place(layout, &note.gameObject(), {0, p.noteY - 52}, {0, l.noteY - 48});
    // Only this note is handed to the component; the streak note above it is fixed text.
    stats.unreadableNote = &note.gameObject();

    // Anchored to the panel's top right corner and inset by 30 each way, the button needs no entry
    // in the layout when the panel changes size.
    AddIconButton(panel, "StatisticsCloseButton", art::kGlyphClose, {1, 1}, {-30, -30},
                  CloseTopPopup);
    return popup;
}

}  // namespace

void RegisterStatisticsTemplate(Engine& engine) {
    // Only the builder function is registered here, so no popup exists until the template is used
    // under this name.
    engine.resources().RegisterTemplate("UIScreens/Statistics", BuildStatistics);
}

}  // namespace quorvell::content
