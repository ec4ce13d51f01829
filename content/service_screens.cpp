// The stand-in services' own screens: the publisher SDK's privacy consent and privacy
// settings, and the tournament service's lobby. They live in one top-level object kept across
// scenes, drawn over everything while one of them shows, and they take every tap meant for
// what is under them. Their texts come from the language resource like the game's.
#include <cstdio>

#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "platform/engine.h"
#include "platform/local_services.h"
#include "presentation/language_controller.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kButtonSize{560, 110};
constexpr Color kServiceNavy = Color::Rgb(0x1B2140);

TextStyle Ink(float size, bool bold = false) {
    return {size, kPanelInk, bold, Color::Clear(), TextAlign::Center};
}

// Starts inactive and is filled with its children while hidden; Show is what brings it up.
GameObject* AddCover(GameObject& root, const std::string& name, Color color) {
    GameObject* screen = AddStretched(root, name);
    AddImage(*screen, "screens/white", color);  // a service screen takes every tap
    screen->SetActive(false);
    return screen;
}

GameObject* AddPanel(GameObject& screen, const std::string& titleKey, Vec2 size) {
    GameObject* panel = AddRect(screen, "Panel", kCentre, {0, 0}, size);
    AddImage(*panel, "screens/panel");
    // The title keeps 50 units clear on either side: 710 wide on a panel of 810.
    AddCaption(*panel, "Title", titleKey, Ink(60, true), kTopCentre, {0, -70}, {size.x - 100, 90});
    return panel;
}

// Body text, wrapped within the panel, from `top` down.
void AddParagraph(GameObject& panel, const std::string& name, const std::string& key, float top,
                  float height) {
    Text& body = AddCaption(panel, name, key, Ink(40), kTopCentre, {0, top}, {680, height});
    body.verticalAlignment = VerticalAlign::Top;
}

// Builds the three screens once and then only shows, fills and hides them. A service opens a
// screen through the handlers set in Wire; a button passes the player's answer to the service,
// which closes the screen through another handler. The handlers and button callbacks hold a plain
// `this`, so the object must stay at one address and live as long as they can be called.
class ServiceScreens {
  public:
    ServiceScreens(Engine& engine, GameObject& root) : engine_(engine), root_(&root) {}

    // Wiring comes last, so that no handler can run before the screens it shows exist.
    void Build() {
        BuildConsent();
        BuildSettings();
        BuildLobby();
        Wire();
    }

  private:
    // Asked for at each use instead of being stored, and may be null, so callers test the result
    // before using it.
    LocalPublisherSdk* Publisher() const { return engine_.sdks().localPublisher(); }
    LocalTournamentService* Tournament() const { return engine_.sdks().localTournament(); }

    void BuildConsent() {
        consent_ = AddCover(*root_, "PrivacyConsent", Color::Rgb(0x10131F, 0.78f));
        GameObject* panel = AddPanel(*consent_, "consentTitle", {810, 900});
        // The text runs from 170 to 500 units below the panel's top. The accept button's top edge
        // is 230 + 110 = 340 above the foot of the 900-unit panel, thus 560 below its top, which
        // leaves 60 between them.
        AddParagraph(*panel, "Body", "consentBody", -170, 330);
        AddButton(
            *panel, "ConsentAcceptButton", "consentAccept", kBottomCentre, {0, 230}, kButtonSize,
            [this] {
                // Only reports the answer; the screen goes away when the publisher calls
                // screens.hide.
                if (auto* p = Publisher()) p->Choose(true);
            },
            ButtonStyle::Play);
        AddButton(*panel, "ConsentDeclineButton", "consentDecline", kBottomCentre, {0, 90},
                  kButtonSize, [this] {
                      if (auto* p = Publisher()) p->Choose(false);
                  });
    }

    void BuildSettings() {
        settings_ = AddCover(*root_, "PrivacySettings", Color::Rgb(0x10131F, 0.85f));
        GameObject* panel = AddPanel(*settings_, "privacySettingsTitle", {810, 760});
        AddParagraph(*panel, "Body", "privacySettingsBody", -180, 130);
        settingsToggle_ = &AddToggle(*panel, "PrivacyConsentToggle", kCentre, {0, 20});
        settingsToggle_->onValueChanged = [this](bool on) {
            if (auto* p = Publisher()) p->ChangeChoice(on);
            // The publisher hands over the choice only when it opens the screen, so a change made
            // while it is open has to update the line of text here.
            ShowChoice(on);
        };
        settingsState_ =
            &AddValueText(*panel, "PrivacyState", "", Ink(40), {700, 60}, kCentre, {0, -70});
        AddButton(
            *panel, "PrivacySettingsCloseButton", "privacyDone", kBottomCentre, {0, 90},
            kButtonSize,
            [this] {
                if (auto* p = Publisher()) p->CloseSettings();
            },
            ButtonStyle::Play);
    }

    void BuildLobby() {
        lobby_ = AddCover(*root_, "TournamentLobby", kServiceNavy);
        // The service's own look: a deep blue night behind its panel.
        auto sky = std::make_shared<Texture>();
        // One column is enough because the colour varies only with height. The pixel list must
        // hold width x height entries, here two, the darker one at the foot.
        sky->width = 1;
        sky->height = 2;
        sky->pixels = {Color::Rgb(0x10142B), Color::Rgb(0x2B3566)};  // bottom row first
        GameObject* backdrop = AddStretched(*lobby_, "Sky");
        auto& image = backdrop->AddComponent<RawImage>();
        image.texture = std::move(sky);
        // Leaves the taps to the cover's own image behind it.
        image.raycastTarget = false;
        TextStyle brand = WithSize(kHudText, 44);
        brand.color = Color::Rgb(0xE6B23E);
        Text& brandText =
            AddCaption(*lobby_, "Brand", "lobbyBrand", brand, kTopCentre, {0, -60}, {900, 70});
        auto& layout = lobby_->AddComponent<OrientationLayout>();
        // In landscape only the anchor moves to the left corner: a box 460 wide centred on x = 270
        // spans 40 to 500 from the screen's left edge.
        layout.Add(&brandText.gameObject(), {kTopCentre, {0, -60}, {900, 70}},
                   {kTopLeft, {270, -50}, {460, 70}});  // the pivot stays at the box's top centre
        GameObject* panel = AddPanel(*lobby_, "lobbyTitle", {810, 990});
        AddCaption(*panel, "RecentTitle", "lobbyRecentScores", Ink(40, true), kTopCentre, {0, -165},
                   {700, 60});
        TextStyle left = Ink(36), right = Ink(38, true);
        left.alignment = TextAlign::Left;
        right.alignment = TextAlign::Right;
        // Band i ends 291 + 62 * i units below the panel's top, and the practice button starts at
        // 990 - 370 - 110 = 510. Four bands fit above it, the last ending at 477; a taller band or
        // a wider step uses up that room.
        for (size_t i = 0; i < LocalTournamentService::kRecentScores; ++i) {
            const std::string n = std::to_string(i);
            GameObject* band =
                AddRect(*panel, "RecentRow" + n, kTopCentre, {0, -235 - 62 * float(i)}, {640, 56});
            AddImage(*band, "screens/white", Color::Rgb(0x1B2140, i % 2 ? 0.05f : 0.10f));
            // The x values are box centres: the match text covers 20 to 420 of the 640-unit band,
            // and the score, centred 120 from the right end, covers 420 to 620, so the two meet
            // without overlapping.
            Text& row = AddValueText(*band, "Recent" + n, "", left, {400, 52}, {0, 0.5f}, {220, 0});
            row.shrinkToFit = true;  // "no matches yet" stays on the one line of its band
            // Each pass adds one entry to both lists, so the same index means the same band;
            // FillLobby relies on this.
            recentRows_.push_back(&row);
            recentScores_.push_back(&AddValueText(*band, "RecentScore" + n, "", right, {200, 52},
                                                  {1, 0.5f}, {-120, 0}));
        }
        // The three buttons sit 140 units apart at 370, 230 and 90, which leaves gaps of 30
        // between their 110-unit heights.
        AddButton(*panel, "LobbyPracticeMatchButton", "lobbyPracticeMatch", kBottomCentre, {0, 370},
                  kButtonSize, [this] {
                      if (auto* t = Tournament()) t->StartPracticeMatch();
                  });
        Button& cash = AddButton(
            *panel, "LobbyCashMatchButton", "lobbyCashMatch", kBottomCentre, {0, 230}, kButtonSize,
            [this] {
                if (auto* t = Tournament()) t->StartCashMatch();
            },
            ButtonStyle::Play);
        // Kept because FillLobby writes the entry fee into this caption. It needs the button to
        // have a "Label" child with a Text on it.
        cashCaption_ = cash.gameObject().FindChild("Label")->GetComponent<Text>();
        AddButton(
            *panel, "LobbyLeaveButton", "lobbyLeave", kBottomCentre, {0, 90}, kButtonSize,
            [this] {
                if (auto* t = Tournament()) t->Leave();
            },
            ButtonStyle::Alert);
    }

    // Called both when the settings open and when the switch is turned, so the line always follows
    // the switch.
    void ShowChoice(bool accepted) {
        if (Text* state = settingsState_.get())
            state->text = TextWith(accepted ? "privacyAllowed" : "privacyNotAllowed");
    }

    // Entries are shown in the order given, and those beyond the number of rows are left out. With
    // two matches, rows 0 and 1 are filled and the rest are hidden; with none, row 0 alone stays
    // for the message.
    void FillLobby(const std::vector<LedgerEntry>& recent) {
        for (size_t i = 0; i < recentRows_.size(); ++i) {
            Text* row = recentRows_[i].get();
            Text* score = recentScores_[i].get();
            if (!row || !score) continue;
            const bool filled = i < recent.size();
            row->text = filled ? TextWith("lobbyMatch", std::to_string(recent[i].match)) : "";
            score->text = filled ? std::to_string(recent[i].score) : "";
            // The parent is the band, so its stripe and both texts disappear together.
            row->gameObject().parent()->SetActive(filled || i == 0);
        }
        // With no match yet, the first row says so across its whole width.
        if (Text* first = recentRows_.empty() ? nullptr : recentRows_[0].get()) {
            // The same row serves for the message and for a match, so alignment, position and
            // width are set in both cases; otherwise the message's layout would remain once a
            // match is listed. For the message, 320 ± 310 covers 10 to 630 of the 640-unit band.
            const bool none = recent.empty();
            if (none) first->text = TextWith("lobbyNoMatches");
            first->alignment = none ? TextAlign::Center : TextAlign::Left;
            first->rect().anchoredPosition = {none ? 320.f : 220.f, 0};
            first->rect().sizeDelta = {none ? 620.f : 400.f, 52};
        }
        char fee[32];
        // Two decimals in every case: a fee of 2.5 reads "$2.50".
        std::snprintf(fee, sizeof fee, "$%.2f", double(LocalTournamentService::kCashEntryFee));
        if (Text* caption = cashCaption_.get()) caption->text = TextWith("lobbyCashMatch", fee);
    }

    void Show(const Ref<GameObject>& screen) {
        // Roots added since the last showing, such as a new scene's, would otherwise be drawn over
        // this one.
        root_->SetAsLastSibling();
        // Switches the other two screens off in the same pass, so that at most one of the three is
        // up.
        for (GameObject* s : {consent_.get(), settings_.get(), lobby_.get()})
            if (s) s->SetActive(s == screen.get());
    }
    void Hide(const Ref<GameObject>& screen) {
        if (GameObject* s = screen.get()) s->SetActive(false);
    }

    // A service that is not present is skipped, and its screens then simply stay hidden. The
    // handlers set here are emptied again in ServiceScreensHolder::OnDestroy.
    void Wire() {
        if (LocalPublisherSdk* p = Publisher()) {
            p->screens.showConsent = [this] { Show(consent_); };
            p->screens.showSettings = [this](bool accepted) {
                // Set silently, since a notification would run onValueChanged and send the choice
                // straight back to the publisher as a change. For the same reason ShowChoice has
                // to be called separately below.
                if (Toggle* t = settingsToggle_.get()) t->SetIsOnWithoutNotify(accepted);
                Show(settings_);
                ShowChoice(accepted);
            };
            // The publisher does not say which screen it means, so both are hidden; for one that
            // is already inactive this changes nothing.
            p->screens.hide = [this] {
                Hide(consent_);
                Hide(settings_);
            };
        }
        if (LocalTournamentService* t = Tournament()) {
            t->screens.showLobby = [this](const std::vector<LedgerEntry>& recent) {
                Show(lobby_);  // first: the captions look their texts up as they show
                FillLobby(recent);
            };
            t->screens.hideLobby = [this] { Hide(lobby_); };
        }
    }

    Engine& engine_;
    Ref<GameObject> root_;
    Ref<GameObject> consent_, settings_, lobby_;
    Ref<Toggle> settingsToggle_;
    Ref<Text> settingsState_, cashCaption_;
    // Parallel lists, one entry per band.
    std::vector<Ref<Text>> recentRows_, recentScores_;
};

// Keeps the screens' wiring alive as long as their object.
class ServiceScreensHolder : public Component {
  public:
    std::unique_ptr<ServiceScreens> screens;
    // Empties both handler sets before `screens` is freed with this component; a service calling
    // one later would otherwise reach a deleted object.
    void OnDestroy() override {
        Sdks& sdks = engine().sdks();
        if (auto* p = sdks.localPublisher()) p->screens = {};
        if (auto* t = sdks.localTournament()) t->screens = {};
    }
};
}  // namespace

// Meant to run once: a second call would add another root and point the services' handlers at the
// new screens.
void AddServiceScreens(Engine& engine) {
    GameObject* root = engine.AddRoot(engine.CreateDetached("ServiceScreens"));
    root->rect().Stretch();
    root->DontDestroyOnLoad();
    auto& holder = root->AddComponent<ServiceScreensHolder>();
    // Held on the heap and stored in the holder before Build, because the callbacks made there
    // keep this object's address.
    holder.screens = std::make_unique<ServiceScreens>(engine, *root);
    holder.screens->Build();
}

}  // namespace quorvell::content
