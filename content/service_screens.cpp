// The stand-in services' own screens: the publisher SDK's privacy consent and privacy
// settings, and the tournament service's lobby. They live in one top-level object kept across
// scenes, drawn over everything while one of them shows, and they take every tap meant for
// what is under them.
#include <cstdio>

#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "platform/engine.h"
#include "platform/local_services.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kButtonSize{560, 110};
constexpr Color kInk = Color::Rgb(0x3B2314);
constexpr Color kServiceNavy = Color::Rgb(0x1B2140);

GameObject* AddCover(GameObject& root, const std::string& name, Color color) {
    GameObject* screen = AddStretched(root, name);
    AddImage(*screen, "screens/white", color);  // opaque: a service screen hides the game
    screen->SetActive(false);
    return screen;
}

GameObject* AddPanel(GameObject& screen, const std::string& title, Vec2 size) {
    GameObject* panel = AddRect(screen, "Panel", kCentre, {0, 0}, size);
    AddImage(*panel, "screens/panel");
    AddLabel(*panel, "Title", title, 60, kTop, {0, -70}, {size.x - 80, 90}, kInk).bold = true;
    return panel;
}

// Body text, wrapped within the panel, from `top` down.
void AddParagraph(GameObject& panel, const std::string& name, const std::string& text, float top,
                  float height) {
    Text& body = AddLabel(panel, name, text, 40, kTop, {0, top}, {680, height}, kInk);
    body.verticalAlignment = VerticalAlign::Top;
}

class ServiceScreens {
  public:
    ServiceScreens(Engine& engine, GameObject& root) : engine_(engine), root_(&root) {}

    void Build() {
        BuildConsent();
        BuildSettings();
        BuildLobby();
        Wire();
    }

  private:
    LocalPublisherSdk* Publisher() const { return engine_.sdks().localPublisher(); }
    LocalTournamentService* Tournament() const { return engine_.sdks().localTournament(); }

    void BuildConsent() {
        consent_ = AddCover(*root_, "PrivacyConsent", Color::Rgb(0x10131F, 0.78f));
        GameObject* panel = AddPanel(*consent_, "Your privacy", {810, 900});
        AddParagraph(*panel, "Body",
                     "We would like to count how the game is played, to make it better. No one "
                     "else sees what we count. You can change your choice at any time under "
                     "Privacy in the pause menu.",
                     -170, 330);
        AddButton(*panel, "ConsentAcceptButton", "Accept", {0.5f, 0}, {0, 230}, kButtonSize,
                  [this] { if (auto* p = Publisher()) p->Choose(true); }, kPlayColour);
        AddButton(*panel, "ConsentDeclineButton", "Decline", {0.5f, 0}, {0, 90}, kButtonSize,
                  [this] { if (auto* p = Publisher()) p->Choose(false); }, kPlainColour);
    }

    void BuildSettings() {
        settings_ = AddCover(*root_, "PrivacySettings", Color::Rgb(0x10131F, 0.85f));
        GameObject* panel = AddPanel(*settings_, "Privacy settings", {810, 760});
        AddParagraph(*panel, "Body", "Count how the game is played, to make it better.", -180,
                     120);
        settingsToggle_ = &AddToggle(*panel, "PrivacyConsentToggle", kCentre, {0, 40});
        settingsToggle_->onValueChanged = [this](bool on) {
            if (auto* p = Publisher()) p->ChangeChoice(on);
            ShowChoice(on);
        };
        settingsState_ = &AddLabel(*panel, "PrivacyState", "", 40, kCentre, {0, -50}, {700, 60},
                                   kInk);
        AddButton(*panel, "PrivacySettingsCloseButton", "Done", {0.5f, 0}, {0, 90}, kButtonSize,
                  [this] { if (auto* p = Publisher()) p->CloseSettings(); }, kPlayColour);
    }

    void BuildLobby() {
        lobby_ = AddCover(*root_, "TournamentLobby", kServiceNavy);
        AddLabel(*lobby_, "Brand", "TOURNAMENTS", 44, kTop, {0, -60}, {900, 70},
                 Color::Rgb(0xE6B23E))
            .bold = true;
        GameObject* panel = AddPanel(*lobby_, "Tournament lobby", {810, 990});
        AddLabel(*panel, "RecentTitle", "Your recent scores", 40, kTop, {0, -160}, {700, 60}, kInk)
            .bold = true;
        for (size_t i = 0; i < LocalTournamentService::kRecentScores; ++i)
            recentRows_.push_back(&AddLabel(*panel, "Recent" + std::to_string(i), "", 36, kTop,
                                            {0, -220 - 52 * float(i)}, {700, 52}, kInk));
        char fee[64];
        std::snprintf(fee, sizeof fee, "Cash match  $%.2f",
                      double(LocalTournamentService::kCashEntryFee));
        AddButton(*panel, "LobbyPracticeMatchButton", "Practice match", {0.5f, 0}, {0, 370},
                  kButtonSize, [this] { if (auto* t = Tournament()) t->StartPracticeMatch(); },
                  kPlainColour);
        AddButton(*panel, "LobbyCashMatchButton", fee, {0.5f, 0}, {0, 230}, kButtonSize,
                  [this] { if (auto* t = Tournament()) t->StartCashMatch(); }, kPlayColour);
        AddButton(*panel, "LobbyLeaveButton", "Leave", {0.5f, 0}, {0, 90}, kButtonSize,
                  [this] { if (auto* t = Tournament()) t->Leave(); }, kAlertColour);
    }

    void ShowChoice(bool accepted) {
        if (Text* state = settingsState_.get())
            state->text = accepted ? "Allowed" : "Not allowed";
    }

    void FillRecent(const std::vector<LedgerEntry>& recent) {
        for (size_t i = 0; i < recentRows_.size(); ++i) {
            Text* row = recentRows_[i].get();
            if (!row) continue;
            if (i < recent.size())
                row->text = "Match " + std::to_string(recent[i].match) + "    " +
                            std::to_string(recent[i].score);
            else
                row->text = i == 0 && recent.empty() ? "No matches played yet" : "";
        }
    }

    void Show(const Ref<GameObject>& screen) {
        root_->SetAsLastSibling();
        for (GameObject* s : {consent_.get(), settings_.get(), lobby_.get()})
            if (s) s->SetActive(s == screen.get());
    }
    void Hide(const Ref<GameObject>& screen) {
        if (GameObject* s = screen.get()) s->SetActive(false);
    }

    void Wire() {
        if (LocalPublisherSdk* p = Publisher()) {
            p->screens.showConsent = [this] { Show(consent_); };
            p->screens.showSettings = [this](bool accepted) {
                if (Toggle* t = settingsToggle_.get()) t->SetIsOnWithoutNotify(accepted);
                ShowChoice(accepted);
                Show(settings_);
            };
            p->screens.hide = [this] {
                Hide(consent_);
                Hide(settings_);
            };
        }
        if (LocalTournamentService* t = Tournament()) {
            t->screens.showLobby = [this](const std::vector<LedgerEntry>& recent) {
                FillRecent(recent);
                Show(lobby_);
            };
            t->screens.hideLobby = [this] { Hide(lobby_); };
        }
    }

    Engine& engine_;
    Ref<GameObject> root_;
    Ref<GameObject> consent_, settings_, lobby_;
    Ref<Toggle> settingsToggle_;
    Ref<Text> settingsState_;
    std::vector<Ref<Text>> recentRows_;
};

// Keeps the screens' wiring alive as long as their object.
class ServiceScreensHolder : public Component {
  public:
    std::unique_ptr<ServiceScreens> screens;
    void OnDestroy() override {
        Sdks& sdks = engine().sdks();
        if (auto* p = sdks.localPublisher()) p->screens = {};
        if (auto* t = sdks.localTournament()) t->screens = {};
    }
};
}  // namespace

void AddServiceScreens(Engine& engine) {
    GameObject* root = engine.AddRoot(engine.CreateDetached("ServiceScreens"));
    root->rect().Stretch();
    root->DontDestroyOnLoad();
    auto& holder = root->AddComponent<ServiceScreensHolder>();
    holder.screens = std::make_unique<ServiceScreens>(engine, *root);
    holder.screens->Build();
}

}  // namespace quorvell::content
