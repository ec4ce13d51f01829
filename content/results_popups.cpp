// The popups of the game flow, made from their templates at every opening: the results
// ("GameOver"), the high scores ("HighScores") and the exit question ("ExitGame").
#include <array>

#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "flow/game_over.h"
#include "flow/tournament_manager.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kButtonSize{330, 100};
constexpr Color kInk = Color::Rgb(0x3B2314);
constexpr Color kFaint = Color::Rgb(0x7A5A3A);
constexpr Color kGold = Color::Rgb(0xA8730B);

void Close() {
    if (auto* popups = PopupManager::instance()) popups->ClosePopup();
}

// The tutorial's end, as its script does it: the tournament from now on, the lobby open over
// the main screen.
void FinishTutorial() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->settings().SetInt("tutorial", 1);
    ScreenManager* screens = ScreenManager::instance();
    if (screens) screens->gameType = Constants::GameType::MultiPlay;
    TournamentManager::LaunchLobby();
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup();
    if (screens) screens->OpenMainScreen(screens->LastScreen);
}

// A row of buttons centred on the panel's foot; hidden buttons leave no gap.
GameObject& AddButtonRow(GameObject& panel) {
    GameObject* row = AddRect(panel, "Buttons", kBottom, {0, 80}, {720, 100});
    row->AddComponent<HorizontalLayoutGroup>().spacing = 40;
    return *row;
}

Text& AddNumber(GameObject& panel, const std::string& name, float x, float y, Color color) {
    Text& t = AddLabel(panel, name, "0", 48, kTop, {x, y}, {200, 70}, color);
    t.bold = true;
    return t;
}

std::unique_ptr<GameObject> BuildGameOver(Engine& engine) {
    auto popup = MakePopupFrame(engine, "GameOver", "Results");
    GameObject& panel = PopupPanel(*popup);
    auto& results = popup->AddComponent<GameOver>();
    popup->AddComponent<BestScore>();
    Ref<GameOver> self(&results);
    results.finishTutorial = FinishTutorial;
    results.blurMaterial = "blur";
    results.background = popup->FindChild("Mask")->GetComponent<Image>();

    // The countdown, on a badge at the panel's top right corner (hidden with its digits).
    GameObject* badge = AddRect(panel, "TimerText", {1, 1}, {-36, -36}, {130, 100});
    AddImage(*badge, "screens/button_play");
    Text& digits = badge->AddComponent<Text>();
    digits.text = "20";
    digits.fontSize = 48;
    digits.bold = true;
    results.timerText = &digits;

    constexpr float kNowX = 100, kBestX = 280, kLabelX = -150;
    constexpr float kHeaderY = -170, kFirstRowY = -250, kRowStep = 110;
    AddLabel(panel, "NowHeader", "This hand", 36, kTop, {kNowX, kHeaderY}, {200, 60}, kFaint);
    AddLabel(panel, "BestHeader", "Best", 36, kTop, {kBestX, kHeaderY}, {200, 60}, kGold);
    const std::array<const char*, 4> labels{"Highest combo", "Keys found", "Rows cleared",
                                            "Score"};
    std::array<Ref<Text>*, 4> now{&results.highestComboNow, &results.keysFoundNow,
                                  &results.rowsClearedNow, &results.scoreNow};
    std::array<Ref<Text>*, 4> best{&results.highestComboBest, &results.keysFoundBest,
                                   &results.rowsClearedBest, &results.scoreBest};
    for (size_t i = 0; i < labels.size(); ++i) {
        float y = kFirstRowY - kRowStep * float(i);
        AddLabel(panel, std::string("Label") + std::to_string(i), labels[i], 40, kTop,
                 {kLabelX, y}, {360, 70}, kInk)
            .alignment = TextAlign::Left;
        *now[i] = &AddNumber(panel, "Now" + std::to_string(i), kNowX, y, kInk);
        *best[i] = &AddNumber(panel, "Best" + std::to_string(i), kBestX, y, kGold);
    }

    GameObject& row = AddButtonRow(panel);
    Button& replay = AddButton(row, "ReplayButton", "Replay", kBottom, {}, kButtonSize,
                               [self] { if (GameOver* g = self.get()) g->Replay(); }, kPlainColour);
    Button& close = AddButton(row, "ResultsCloseButton", "OK", kBottom, {}, kButtonSize,
                              [self] { if (GameOver* g = self.get()) g->Close(); }, kPlayColour);
    results.replayButton = &replay.gameObject();
    results.exitText = close.gameObject().FindChild("Label")->GetComponent<Text>();
    return popup;
}

std::unique_ptr<GameObject> BuildHighScores(Engine& engine) {
    auto popup = MakePopupFrame(engine, "HighScores", "High Scores");
    GameObject& panel = PopupPanel(*popup);
    auto& scores = popup->AddComponent<HighScoresController>();
    constexpr float kFirstRowY = -200, kRowStep = 120;
    for (int i = 0; i < 5; ++i) {
        float y = kFirstRowY - kRowStep * float(i);
        GameObject* band = AddRect(panel, "Row" + std::to_string(i), kTop, {0, y}, {700, 96});
        AddImage(*band, "screens/white", Color::Rgb(0x8B5A2B, i % 2 ? 0.08f : 0.16f));
        AddLabel(*band, "Rank", std::to_string(i + 1) + ".", 44, {0, 0.5f}, {24, 0}, {80, 80},
                 kGold)
            .bold = true;
        Text& date = AddLabel(*band, "Date", "", 40, {0, 0.5f}, {110, 0}, {330, 80}, kInk);
        date.alignment = TextAlign::Left;
        Text& score = AddLabel(*band, "Score", "0", 46, {1, 0.5f}, {-24, 0}, {240, 80}, kInk);
        score.alignment = TextAlign::Right;
        score.bold = true;
        scores.counts.push_back(&date);
        scores.scores.push_back(&score);
    }
    AddButton(panel, "HighScoresCloseButton", "Close", kBottom, {0, 80}, kButtonSize, Close,
              kPlayColour);
    return popup;
}

std::unique_ptr<GameObject> BuildExitGame(Engine& engine) {
    auto popup = MakePopupFrame(engine, "ExitGame", "Leave the game?");
    GameObject& panel = PopupPanel(*popup);
    AddLabel(panel, "Body", "Your scores and records are kept.", 40, kTop, {0, -300}, {720, 70},
             kInk);
    GameObject& row = AddButtonRow(panel);
    AddButton(row, "ExitNoButton", "No", kBottom, {}, kButtonSize, Close, kPlainColour);
    Button& yes = AddButton(row, "ExitYesButton", "Yes", kBottom, {}, kButtonSize,
                            [] {
                                if (Engine* e = Engine::Current()) e->RequestQuit();
                            },
                            kAlertColour);
    // Where the game cannot close itself (a browser tab), there is no "yes" to offer.
    yes.gameObject().SetActive(engine.canQuit());
    return popup;
}
}  // namespace

void RegisterFlowPopupTemplates(Engine& engine) {
    Resources& r = engine.resources();
    r.RegisterTemplate("UIScreens/GameOver", BuildGameOver);
    r.RegisterTemplate("UIScreens/HighScores", BuildHighScores);
    r.RegisterTemplate("UIScreens/ExitGame", BuildExitGame);
}

}  // namespace quorvell::content
