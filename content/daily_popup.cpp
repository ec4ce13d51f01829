// The "DailyDeal" popup, made from its template at every opening: the date, a word on what the
// daily deal is (before today's attempt) or that it is played (after), three rows of the
// daily's figures, the line to share once played, and the buttons: close and play, or share
// and close.
#include <array>
#include <string>

#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "flow/daily_popup.h"
#include "flow/deal_analysis.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/text_controller.h"

namespace quorvell::content {

namespace {
// A band across the panel, as the high scores' rows are.
GameObject* AddBand(GameObject& panel, const std::string& name, float y, Vec2 size, float alpha) {
    GameObject* band = AddRect(panel, name, kTopCentre, {0, y}, size);
    AddImage(*band, "screens/white", Color::Rgb(0x8B5A2B, alpha));
    return band;
}

// One row of figures: its caption on the left, its value on the right.
Text& AddFigureRow(GameObject& panel, int index, const char* key, float y) {
    GameObject* band = AddBand(panel, "Row" + std::to_string(index), y, {700, 86},
                               index % 2 ? 0.08f : 0.16f);
    Text& label = AddCaption(*band, "Label", key, PanelInk(38, kPanelInk, false, TextAlign::Left),
                             {0, 0.5f}, {30, 0}, {440, 70});
    label.gameObject().rect().pivot = {0, 0.5f};
    return AddValueText(*band, "Value", "0", PanelInk(42, kPanelInk, true, TextAlign::Right),
                        {220, 70}, {1, 0.5f}, {-140, 0});
}

std::unique_ptr<GameObject> BuildDailyDeal(Engine& engine) {
    auto popup = MakePopupFrame(engine, "DailyDeal", "dailyDeal");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = PopupPanel(*popup);
    auto& daily = popup->AddComponent<DailyDealPopup>();
    // The day's deal analysed while its best is not known: nothing of it shows but the line.
    popup->AddComponent<DealAnalysis>();
    Ref<DailyDealPopup> self(&daily);

    daily.dateText = &AddValueText(panel, "Date", "", PanelInk(42, kPanelGold, true), {600, 60},
                                   kTopCentre, {0, -195});
    Text& intro =
        AddCaption(panel, "Intro", "dailyIntro", PanelInk(38), kTopCentre, {0, -240}, {680, 130});
    Text& done =
        AddCaption(panel, "Done", "dailyDone", PanelInk(38), kTopCentre, {0, -240}, {680, 130});
    daily.beforeParts.push_back(&intro.gameObject());
    daily.afterParts.push_back(&done.gameObject());

    // The third row: the days played before today's attempt, the day's score after it.
    constexpr float kFirstRowY = -390, kRowStep = 96;
    daily.streakValue = &AddFigureRow(panel, 0, "dailyStreak", kFirstRowY);
    daily.bestValue = &AddFigureRow(panel, 1, "dailyBest", kFirstRowY - kRowStep);
    daily.daysValue = &AddFigureRow(panel, 2, "dailyDaysPlayed", kFirstRowY - 2 * kRowStep);
    daily.beforeParts.push_back(panel.FindChild("Row2"));
    daily.todayValue = &AddFigureRow(panel, 3, "dailyToday", kFirstRowY - 2 * kRowStep);
    daily.afterParts.push_back(panel.FindChild("Row3"));

    // Before the attempt, what it costs (nothing); after it, the line to share on a band.
    Text& free = AddCaption(panel, "Free", "dailyFree", PanelInk(34, kPanelFaint), kTopCentre,
                            {0, -700}, {680, 56});
    daily.beforeParts.push_back(&free.gameObject());
    GameObject* line = AddBand(panel, "ShareLineBand", -690, {700, 76}, 0.22f);
    daily.shareLine =
        &AddValueText(*line, "ShareLine", "", PanelInk(34, kPanelInk, true), {680, 64});
    daily.shareLine->shrinkToFit = true;
    daily.afterParts.push_back(line);

    GameObject& row = AddButtonRow(panel);
    Button& share = AddButton(row, "DailyShareButton", "dailyShare", kBottomCentre, {},
                              kPanelButtonSize, [self] {
                                  if (DailyDealPopup* d = self.get()) d->Share();
                              });
    daily.shareCaption = share.gameObject().FindChild("Label")->GetComponent<TextController>();
    AddButton(row, "DailyCloseButton", "close", kBottomCentre, {}, kPanelButtonSize, CloseTopPopup);
    Button& play = AddButton(
        row, "DailyPlayButton", "play", kBottomCentre, {}, kPanelButtonSize,
        [self] {
            if (DailyDealPopup* d = self.get()) d->Play();
        },
        ButtonStyle::Play);
    daily.afterParts.push_back(&share.gameObject());
    daily.beforeParts.push_back(&play.gameObject());
    return popup;
}
}  // namespace

void RegisterDailyTemplate(Engine& engine) {
    engine.resources().RegisterTemplate("UIScreens/DailyDeal", BuildDailyDeal);
}

}  // namespace quorvell::content
