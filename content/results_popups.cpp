// The popups of the game flow, made from their templates at every opening: the results
// ("GameOver"), the high scores ("HighScores") and the exit question ("ExitGame").
#include <array>

#include "board/board.h"
#include "board/line_replay.h"
#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "flow/daily_results.h"
#include "flow/deal_analysis.h"
#include "flow/game_over.h"
#include "flow/interrupted_match.h"
#include "flow/utils.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/text_controller.h"
#include "screens/popup_manager.h"
#include "tutorial/tutorial.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kTop = kTopCentre;
constexpr Vec2 kBottom = kBottomCentre;
// The tutorial's end: its script hands over to the tournament (the lobby over the main screen).
void FinishTutorial() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (Tutorial* tutorial = engine->FindComponent<Tutorial>(true))
        tutorial->FinishTutorial();
    else
        engine->log().Error("GameOver: no tutorial script in the scene to finish");
}

// The high-score rows that hold an entry of the scoreboard show; the others step aside (their
// labels keep the empty date and the "0" they were given), and with no entry at all a word
// says how the list fills.
class ScoreRowsShown : public Component {
  public:
    std::vector<Ref<GameObject>> rows;
    Ref<GameObject> emptyNote;
    void OnEnable() override {
        const size_t entries = Utils::LoadScoreboardScores().size();
        for (size_t i = 0; i < rows.size(); ++i)
            if (GameObject* row = rows[i].get()) row->SetActive(i < entries);
        if (GameObject* note = emptyNote.get()) note->SetActive(entries == 0);
    }
};

Text& AddNumber(GameObject& panel, const std::string& name, float x, float y, Color color) {
    return AddValueText(panel, name, "0", PanelInk(48, color, true), {200, 70}, kTop, {x, y - 35});
}

// A daily hand's results: the daily deal's title and the daily best's header in place of the
// others', the streak, the line to share and its control (before the close control).
void AddDailyParts(GameObject& panel, GameObject& buttons, DailyResults& daily, Text& bestHeader,
                   Vec2 bestHeaderAt, Vec2 streakAt) {
    Ref<DailyResults> self(&daily);
    GameObject* title = panel.FindChild("Title");
    Text& dailyTitle = AddCaption(panel, "DailyTitle", "dailyDeal",
                                  WithSize(kPanelText, 64), kTop, {0, -70}, {700, 90});
    // Clear of the hand's header beside it, it reaches towards the panel's edge instead.
    Text& dailyHeader = AddCaption(panel, "DailyBestHeader", "dailyBest", PanelInk(30, kPanelGold),
                                   kTop, {bestHeaderAt.x + 12, bestHeaderAt.y}, {166, 60});
    daily.otherParts = {title, &bestHeader.gameObject()};
    daily.dailyParts = {&dailyTitle.gameObject(), &dailyHeader.gameObject()};

    // The streak beside the column headers, where the labels' column has room.
    daily.streak =
        &AddValueText(panel, "DailyStreak", "", PanelInk(34, kPanelFaint, false, TextAlign::Left),
                      {320, 60}, kTop, streakAt);
    daily.streak->shrinkToFit = true;
    // Below the analysis row, which stands higher on a daily hand's results to make room.
    GameObject* band = AddRect(panel, "DailyShareBand", kTop, {0, -722}, {700, 70});
    AddImage(*band, "screens/white", Color::Rgb(0x8B5A2B, 0.22f));
    daily.shareLine =
        &AddValueText(*band, "DailyShareLine", "", PanelInk(34, kPanelInk, true), {680, 64});
    daily.shareLine->shrinkToFit = true;
    Button& share =
        AddButton(buttons, "DailyShareButton", "dailyShare", kBottom, {}, kPanelButtonSize, [self] {
            if (DailyResults* d = self.get()) d->Share();
        });
    daily.shareCaption = share.gameObject().FindChild("Label")->GetComponent<TextController>();
    for (GameObject* part : {&daily.streak->gameObject(), band, &share.gameObject()})
        daily.dailyParts.push_back(part);
}

constexpr Color kAnalysisInk = Color::Rgb(0x1F6B45);

// Below the score: what the analyser found for the deal, and the control that plays its line.
void AddAnalysisRow(GameObject& panel, DealAnalysis& analysis, float y) {
    GameObject* row = AddRect(panel, "Analysis", kTop, {0, y}, {720, 120});
    Ref<DealAnalysis> self(&analysis);
    analysis.row = row;
    analysis.caption = &AddCaption(*row, "AnalysisCaption", "resultsAnalysing",
                                   PanelInk(36, kAnalysisInk, false, TextAlign::Left), kTopLeft,
                                   {30, -25}, {370, 70});
    analysis.value = &AddValueText(*row, "AnalysisScore", "", PanelInk(48, kAnalysisInk, true),
                                   {170, 70}, kTopLeft, {475, -60});
    // Its top left corner sits at the place given.
    Button& watch = AddIconButton(*row, "WatchLineButton", art::kGlyphNext, kTopLeft, {580, 0},
                                  [self] {
                                      if (DealAnalysis* a = self.get()) a->Watch();
                                  });
    analysis.watchControl = &watch.gameObject();
    watch.gameObject().SetActive(false);
    row->SetActive(false);
}

// What a watched line is seen through: nothing under it takes a tap but the control that
// leaves it, beside the results' countdown in a match.
GameObject& AddWatchBar(GameObject& popup, GameOver& results, LineReplay& replay) {
    GameObject* bar = AddStretched(popup, "LineReplay");
    AddImage(*bar, "screens/white", Color::Rgb(0x000000, 0.f));
    GameObject* strip = AddRect(*bar, "Strip", kBottomCentre, {0, 40}, {960, 170});
    AddImage(*strip, "screens/panel");
    // Below the deck in portrait; in landscape, where the deck is low, above the piles
    // between the score and the pause control.
    bar->AddComponent<OrientationLayout>().Add(strip, {kBottomCentre, {0, 40}, {960, 170}},
                                               {kTopCentre, {0, -190}, {880, 170}});
    AddCaption(*strip, "WatchCaption", "resultsWatching", PanelInk(36), kTopLeft, {55, -50},
               {380, 70});
    Text& seconds = AddValueText(*strip, "WatchTimer", "20", PanelInk(44, kPanelInk, true),
                                 {90, 70}, kTopRight, {-375, -85});
    results.watchTimerText = &seconds;
    Ref<LineReplay> self(&replay);
    AddButton(*strip, "ReplayLeaveButton", "resultsWatchBack", kTopRight, {-30, -35},
              {300, 100}, [self] {
                  if (LineReplay* r = self.get()) r->Leave();
              });
    bar->SetActive(false);
    return *bar;
}

std::unique_ptr<GameObject> BuildGameOver(Engine& engine) {
    auto popup = MakePopupFrame(engine, "GameOver", "results");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = PopupPanel(*popup);
    auto& results = popup->AddComponent<GameOver>();
    popup->AddComponent<BestScore>();
    Ref<GameOver> self(&results);
    results.finishTutorial = FinishTutorial;
    results.blurMaterial = "blur";
    results.background = popup->FindChild("Mask")->GetComponent<Image>();

    // The countdown, on a badge beside the close control (hidden with its digits).
    GameObject* badge = AddRect(panel, "TimerText", kBottomLeft, {60, 80}, {120, 100});
    AddImage(*badge, "screens/button_play");
    Text& digits = badge->AddComponent<Text>();
    digits.text = "20";
    digits.fontSize = 48;
    digits.bold = true;
    digits.raycastTarget = false;
    results.timerText = &digits;

    constexpr float kNowX = 80, kBestX = 250, kLabelX = -170;
    constexpr float kHeaderY = -170, kFirstRowY = -250, kRowStep = 110;
    AddCaption(panel, "NowHeader", "resultsThisHand", PanelInk(34, kPanelFaint), kTop,
               {kNowX, kHeaderY}, {170, 60});
    Text& bestHeader = AddCaption(panel, "BestHeader", "resultsBest", PanelInk(34, kPanelGold),
                                  kTop, {kBestX, kHeaderY}, {170, 60});
    const std::array<const char*, 4> labels{"resultsHighestCombo", "resultsKeysFound",
                                            "resultsRowsCleared", "resultsScore"};
    std::array<Ref<Text>*, 4> now{&results.highestComboNow, &results.keysFoundNow,
                                  &results.rowsClearedNow, &results.scoreNow};
    std::array<Ref<Text>*, 4> best{&results.highestComboBest, &results.keysFoundBest,
                                   &results.rowsClearedBest, &results.scoreBest};
    // A daily hand's results have the line to share below the analysis: their rows stand
    // closer, rising by kDailyRise more each.
    constexpr float kDailyRise = 12;
    auto& daily = popup->AddComponent<DailyResults>();
    auto rises = [&daily](GameObject& part, int row) {
        const Vec2 at = part.rect().anchoredPosition;
        daily.moved.push_back({&part, at, {at.x, at.y + kDailyRise * float(row + 1)}});
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        float y = kFirstRowY - kRowStep * float(i);
        Text& label = AddCaption(panel, "Label" + std::to_string(i), labels[i],
                                 PanelInk(40, kPanelInk, false, TextAlign::Left), kTop,
                                 {kLabelX, y}, {320, 70});
        *now[i] = &AddNumber(panel, "Now" + std::to_string(i), kNowX, y, kPanelInk);
        *best[i] = &AddNumber(panel, "Best" + std::to_string(i), kBestX, y, kPanelGold);
        for (Ref<Text>* part : {now[i], best[i]}) rises((*part)->gameObject(), int(i));
        rises(label.gameObject(), int(i));
    }

    auto& analysis = popup->AddComponent<DealAnalysis>();
    AddAnalysisRow(panel, analysis, kFirstRowY - kRowStep * 4 + 35);
    rises(*analysis.row, int(labels.size()));
    auto& lineReplay = popup->AddComponent<LineReplay>();
    lineReplay.hidden = {Ref<GameObject>(popup->FindChild("Mask")), Ref<GameObject>(&panel)};
    lineReplay.bar = &AddWatchBar(*popup, results, lineReplay);
    Ref<LineReplay> replaySelf(&lineReplay);
    analysis.watch = [replaySelf](const DealAnalysis& a) {
        LineReplay* replay = replaySelf.get();
        Engine* engine = Engine::Current();
        QuorvellSolitaire* board = engine ? engine->FindComponent<QuorvellSolitaire>() : nullptr;
        if (!replay || !board || !a.result()) return;
        replay->Play(*board, a.deal(), a.result()->line, a.pace());
    };

    GameObject& row = AddButtonRow(panel);
    AddDailyParts(panel, row, daily, bestHeader, {kBestX, kHeaderY}, {kLabelX, kHeaderY - 30});
    Button& replay =
        AddButton(row, "ReplayButton", "replay", kBottom, {}, kPanelButtonSize, [self] {
            if (GameOver* g = self.get()) g->Replay();
        });
    Button& close = AddButton(
        row, "ResultsCloseButton", "resultsOk", kBottom, {}, kPanelButtonSize,
        [self] {
            if (GameOver* g = self.get()) g->Close();
        },
        ButtonStyle::Play);
    results.replayButton = &replay.gameObject();
    results.exitText = close.gameObject().FindChild("Label")->GetComponent<Text>();
    return popup;
}

std::unique_ptr<GameObject> BuildHighScores(Engine& engine) {
    auto popup = MakePopupFrame(engine, "HighScores", "highScores");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = PopupPanel(*popup);
    auto& scores = popup->AddComponent<HighScoresController>();
    // After the controller, so that it sees the rows the controller filled.
    auto& shown = popup->AddComponent<ScoreRowsShown>();
    constexpr float kFirstRowY = -200, kRowStep = 120;
    for (int i = 0; i < 5; ++i) {
        float y = kFirstRowY - kRowStep * float(i);
        GameObject* band = AddRect(panel, "Row" + std::to_string(i), kTop, {0, y}, {700, 96});
        shown.rows.push_back(band);
        AddImage(*band, "screens/white", Color::Rgb(0x8B5A2B, i % 2 ? 0.08f : 0.16f));
        AddValueText(*band, "Rank", std::to_string(i + 1) + ".", PanelInk(44, kPanelGold, true),
                     {80, 80}, {0, 0.5f}, {64, 0});
        Text& date =
            AddValueText(*band, "Date", "", PanelInk(40, kPanelInk, false, TextAlign::Left),
                         {330, 80}, {0, 0.5f}, {275, 0});
        Text& score =
            AddValueText(*band, "Score", "0", PanelInk(46, kPanelInk, true, TextAlign::Right),
                         {240, 80}, {1, 0.5f}, {-144, 0});
        scores.counts.push_back(&date);
        scores.scores.push_back(&score);
    }
    Text& empty = AddCaption(panel, "NoScoresYet", "highScoresEmpty", PanelInk(44, kPanelFaint),
                             kTop, {0, -330}, {600, 260});
    shown.emptyNote = &empty.gameObject();
    GameObject& row = AddButtonRow(panel);
    AddButton(row, "HighScoresStatisticsButton", "statistics", kBottom, {}, kPanelButtonSize, [] {
        if (auto* popups = PopupManager::instance()) popups->OpenStatistics();
    });
    AddButton(row, "HighScoresCloseButton", "close", kBottom, {}, kPanelButtonSize, CloseTopPopup,
              ButtonStyle::Play);
    return popup;
}

std::unique_ptr<GameObject> BuildExitGame(Engine& engine) {
    auto popup = MakePopupFrame(engine, "ExitGame", "exitQuestion");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = PopupPanel(*popup);
    // Room for two lines inside the frame's margin: a long sentence (German) wraps at its size
    // rather than shrinking to the frame's edges.
    AddCaption(panel, "Body", "exitBody", PanelInk(40), kTop, {0, -300}, {600, 150});
    GameObject& row = AddButtonRow(panel);
    AddButton(row, "ExitNoButton", "no", kBottom, {}, kPanelButtonSize, CloseTopPopup);
    Button& yes = AddButton(
        row, "ExitYesButton", "yes", kBottom, {}, kPanelButtonSize,
        [] {
            if (Engine* e = Engine::Current()) e->RequestQuit();
        },
        ButtonStyle::Alert);
    // Where the game can neither close itself nor leave (a page goes back past it), there is
    // no "yes" to offer.
    yes.gameObject().SetActive(engine.hostCanQuit() || engine.hostCanLeave());
    return popup;
}

// What became of a tournament match left before its report (flow/interrupted_match.h).
std::unique_ptr<GameObject> BuildMatchInterrupted(Engine& engine) {
    auto popup = MakePopupFrame(engine, "MatchInterrupted", "matchInterruptedTitle");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = PopupPanel(*popup);
    Text& body = AddValueText(panel, "Body", "", PanelInk(42), {640, 420}, kTop, {0, -420});
    body.shrinkToFit = true;
    popup->AddComponent<MatchInterruptedPopup>().body = &body;
    GameObject& row = AddButtonRow(panel);
    AddButton(row, "MatchInterruptedOkButton", "resultsOk", kBottom, {}, kPanelButtonSize,
              CloseTopPopup, ButtonStyle::Play);
    return popup;
}
}  // namespace

void RegisterFlowPopupTemplates(Engine& engine) {
    Resources& r = engine.resources();
    r.RegisterTemplate("UIScreens/GameOver", BuildGameOver);
    r.RegisterTemplate("UIScreens/HighScores", BuildHighScores);
    r.RegisterTemplate("UIScreens/ExitGame", BuildExitGame);
    r.RegisterTemplate("UIScreens/MatchInterrupted", BuildMatchInterrupted);
}

}  // namespace quorvell::content
