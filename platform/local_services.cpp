/*
 * Plays the publisher SDK and the tournament service on one machine. A consent choice, a match
 * start or a leave goes out through raise_ as an Input, and the matching Receive method changes
 * the state and tells the listeners or the delegate once the callback is delivered; without raise_
 * it is called directly. Setup comes first, as it brings the settings, the file directory and the
 * hook. The tournament side also carries state between runs: Setup reads the last match number
 * from the ledger and the open match from the settings, and each report goes through unwritten_ to
 * the ledger file.
 */
#include "platform/local_services.h"

#include <algorithm>
#include <chrono>

#include "platform/line_reader.h"
#include "platform/safe_files.h"
#include "platform/settings_store.h"

namespace quorvell {

namespace {
// A ledger line is about a hundred bytes; anything much longer is not one of ours.
constexpr size_t kMaxLedgerLine = 4096;

std::string FilePath(const LocalServicesSetup& setup, const char* name) {
    return setup.dataDirectory.empty() ? "" : setup.dataDirectory + "/" + name;
}
void Warn(const LocalServicesSetup& setup, const std::string& text) {
    if (setup.warn) setup.warn(text);
}
std::string Now(const LocalServicesSetup& setup) {
    return setup.now ? setup.now() : "";
}
}  // namespace

// ---- publisher SDK ----

void LocalPublisherSdk::Setup(const LocalServicesSetup& setup,
                              std::function<void(const Input&)> raise) {
    setup_ = setup;
    raise_ = std::move(raise);
}

int LocalPublisherSdk::SubscribePrivacyStatus(PrivacyListener listener) {
    listeners_.emplace_back(nextHandle_, std::move(listener));
    return nextHandle_++;
}

void LocalPublisherSdk::Unsubscribe(int handle) {
    std::erase_if(listeners_, [handle](auto& entry) { return entry.first == handle; });
}

std::optional<bool> LocalPublisherSdk::storedChoice() const {
    if (!setup_.settings || !setup_.settings->HasKey(kConsentKey)) return std::nullopt;
    int value = setup_.settings->GetInt(kConsentKey, -1);
    if (value != 0 && value != 1) return std::nullopt;  // not a choice: ask again
    return value == 1;
}

void LocalPublisherSdk::Begin() {
    if (begun_) return;
    begun_ = true;
    if (std::optional<bool> choice = storedChoice()) {
        // The stored choice takes the same route as a fresh one, so listeners hear both alike.
        Choose(*choice);
        return;
    }
    consentShowing_ = true;
    if (screens.showConsent) screens.showConsent();
}

void LocalPublisherSdk::Choose(bool accepted) {
    if (raise_)
        raise_(PrivacyStatus{accepted});
    else
        ReceivePrivacyStatus(accepted);
}

void LocalPublisherSdk::ReceivePrivacyStatus(bool accepted) {
    if (setup_.settings) setup_.settings->SetInt(kConsentKey, accepted ? 1 : 0);
    if (consentShowing_) {
        consentShowing_ = false;
        if (screens.hide) screens.hide();
    }
    ++reports_;
    // A listener may unsubscribe while it hears the report.
    auto listeners = listeners_;
    // One unsubscribed by an earlier listener in this pass still hears this report.
    for (auto& [handle, listener] : listeners) listener(accepted);
}

void LocalPublisherSdk::ShowPrivacySettings() {
    if (consentShowing_) return;  // the consent screen asks already
    settingsShowing_ = true;
    // Without a stored choice the screen shows the choice as not accepted.
    if (screens.showSettings) screens.showSettings(storedChoice().value_or(false));
}

void LocalPublisherSdk::ChangeChoice(bool accepted) {
    // The listeners keep what they last heard until a later launch's Begin reports the new value.
    if (setup_.settings) setup_.settings->SetInt(kConsentKey, accepted ? 1 : 0);
}

void LocalPublisherSdk::CloseSettings() {
    if (!settingsShowing_) return;
    settingsShowing_ = false;
    if (screens.hide) screens.hide();
}

void LocalPublisherSdk::Record(nlohmann::ordered_json event) {
    events_.push_back(event);
    const std::string path = FilePath(setup_, kAnalyticsFile);
    if (path.empty()) return;
    nlohmann::ordered_json line;
    // Time goes in first because ordered_json keeps insertion order; the copy in events_ has no
    // time.
    line["time"] = Now(setup_);
    for (auto& [key, value] : event.items()) line[key] = value;
    std::string error;
    // Later events still try the file after a failure; only the warning is given once.
    if (!AppendRecord(path, line.dump(), error) && !fileWarned_) {
        fileWarned_ = true;  // once: every later event would say the same
        Warn(setup_, "analytics: " + error + "; events are kept for this run only");
    }
}

void LocalPublisherSdk::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    nlohmann::ordered_json event;
    event["event"] = name;
    event["params"] = params.is_null() ? AnalyticsParams::object() : params;
    Record(std::move(event));
}

void LocalPublisherSdk::MilestoneAchieved(const std::string& name) {
    nlohmann::ordered_json event;
    event["milestone"] = name;
    Record(std::move(event));
}

void LocalPublisherSdk::TutorialComplete() {
    nlohmann::ordered_json event;
    event["tutorialComplete"] = true;
    Record(std::move(event));
}

// ---- tournament service ----

void LocalTournamentService::Setup(const LocalServicesSetup& setup,
                                   std::function<void(const Input&)> raise) {
    setup_ = setup;
    raise_ = std::move(raise);
    generator_.seed(setup.randomSeed);
    LoadLedger();
    LoadOpenMatch();
}

void LocalTournamentService::LoadOpenMatch() {
    if (!setup_.settings) return;
    const std::string text = setup_.settings->GetString(kOpenMatchKey, "");
    if (text.empty()) return;
    auto j = nlohmann::json::parse(text, nullptr, false);
    // A failed parse gives a discarded value, not an exception, and that is no object, so this one
    // test covers it too.
    if (!j.is_object() || !j.contains("match") || !j["match"].is_number_integer() ||
        !j.contains("random") || !j["random"].is_number()) {
        Warn(setup_, std::string(kOpenMatchKey) + ": unreadable, left aside");
        return;
    }
    // The match begun before and not reported: a late report is its own.
    lastMatch_ = std::max(lastMatch_, j["match"].get<int>());
    randomValue_ = j["random"].get<float>();
    matchOpen_ = true;
}

void LocalTournamentService::KeepOpenMatch(bool open) {
    matchOpen_ = open;
    if (!setup_.settings) return;
    nlohmann::ordered_json j;
    j["match"] = lastMatch_;
    j["random"] = randomValue_;
    setup_.settings->SetString(kOpenMatchKey, open ? j.dump() : "");
}

void LocalTournamentService::LoadLedger() {
    recent_.clear();
    const std::string path = FilePath(setup_, kLedgerFile);
    if (path.empty()) return;
    // No ledger yet, or none the game can use (a link, a folder in its place): the first
    // report that cannot be written says so.
    std::string error;
    std::optional<ReadableFile> file = OpenFileToRead(path, false, error);
    if (!file) return;
    LineReader reader(LineReader::FromFile(*file), kMaxLedgerLine);
    std::string text;
    bool tooLong = false;
    int number = 0, bad = 0;
    // Only the last few are shown: the rest is counted, not kept.
    std::vector<LedgerEntry> last;
    while (reader.Next(text, tooLong)) {
        ++number;
        // A line over the limit becomes a null value, which fails the object test below and is
        // counted as bad.
        auto j = tooLong ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("score") ||
            !j["score"].is_number_integer() || !j.contains("match") ||
            !j["match"].is_number_integer()) {
            ++bad;
            continue;
        }
        LedgerEntry e;
        e.match = j["match"].get<int>();
        e.score = j["score"].get<int>();
        if (j.contains("random") && j["random"].is_number()) e.random = j["random"].get<float>();
        if (j.contains("time") && j["time"].is_string()) e.time = j["time"].get<std::string>();
        // Taken over every readable line, not only the five kept, so a new match gets a number
        // above all of them.
        lastMatch_ = std::max(lastMatch_, e.match);
        if (last.size() == kRecentScores) last.erase(last.begin());
        last.push_back(std::move(e));
    }
    // The entries read before the error are still used.
    if (reader.failed())
        Warn(setup_, "tournament ledger: cannot read " + path + " to its end");
    if (bad > 0)
        Warn(setup_, "tournament ledger: " + std::to_string(bad) + " of " + std::to_string(number) +
                         " lines unreadable, skipped");
    // The file is oldest first and the lobby newest first: matches 3 to 7 become 7 to 3.
    recent_.assign(last.rbegin(), last.rend());
}

void LocalTournamentService::LaunchLobby(std::shared_ptr<MatchDelegate> delegate) {
    delegate_ = std::move(delegate);
    ShowLobby();
}

void LocalTournamentService::ShowLobby() {
    lobbyOpen_ = true;
    if (screens.showLobby) screens.showLobby(recent_);
}

float LocalTournamentService::FreshRandom() {
    // 24 bits: every value is exact as a float, and below 1.
    return float(generator_() >> 8) / float(1u << 24);
}

void LocalTournamentService::Start(MatchInfo info) {
    if (!lobbyOpen_) return;  // a second press before the match began
    MatchStart match{setup_.matchRandom ? *setup_.matchRandom : FreshRandom(), info, nextPlayer_};
    // The lobby stays open until the callback is delivered, so two quick presses may raise two
    // matches; ReceiveMatch closes it for the first and refuses the second.
    if (raise_)
        raise_(MatchWillBegin{match.random, info.isCash, info.entryCash, match.player});
    else
        ReceiveMatch(match, nullptr);
}

void LocalTournamentService::StartPracticeMatch() {
    Start({false, std::nullopt});
}

void LocalTournamentService::StartCashMatch() {
    Start({true, kCashEntryFee});
}

void LocalTournamentService::Leave() {
    if (!lobbyOpen_) return;
    if (raise_)
        raise_(ServiceWillExit{});
    else
        ReceiveExit(nullptr);
}

bool LocalTournamentService::ReceiveMatch(const MatchStart& match, std::string* whyNot) {
    if (!lobbyOpen_) {
        if (whyNot) *whyNot = "the tournament lobby is not open";
        return false;
    }
    randomValue_ = match.random;
    playerId_ = match.player;
    // The number and random value must be set before KeepOpenMatch, which stores both.
    ++lastMatch_;
    KeepOpenMatch(true);
    lobbyOpen_ = false;
    if (screens.hideLobby) screens.hideLobby();
    // The local copy keeps the delegate alive should it launch the lobby with another one from
    // this call.
    if (auto d = delegate_) d->OnMatchWillBegin(match.info);
    return true;
}

bool LocalTournamentService::ReceiveExit(std::string* whyNot) {
    if (!lobbyOpen_) {
        if (whyNot) *whyNot = "the tournament lobby is not open";
        return false;
    }
    lobbyOpen_ = false;
    if (screens.hideLobby) screens.hideLobby();
    if (auto d = delegate_) d->OnServiceWillExit();
    return true;
}

void LocalTournamentService::ReportFinalScore(int score) {
    reports_.push_back(score);
    // A match left open by an earlier run has its number and random value here from LoadOpenMatch,
    // so the report goes to it.
    LedgerEntry entry{lastMatch_, randomValue_, score, Now(setup_)};
    recent_.insert(recent_.begin(), entry);
    if (recent_.size() > kRecentScores) recent_.pop_back();
    if (!FilePath(setup_, kLedgerFile).empty()) {
        nlohmann::ordered_json line;
        line["match"] = entry.match;
        line["random"] = entry.random;
        line["score"] = entry.score;
        line["time"] = entry.time;
        // Queued behind older unwritten lines, so the ledger keeps the order of the reports.
        unwritten_.push_back(line.dump());
        WriteLedger(/*now=*/true);
    }
    // Closed only after the ledger try: a game that ends before this point finds the match still
    // open at its next start.
    if (matchOpen_) KeepOpenMatch(false);
    // The service's own screens take over again after a report made from its lobby (a match
    // it began this run); a late one, made at a start, only goes in.
    if (delegate_) ShowLobby();
}

void LocalTournamentService::Flush() {
    WriteLedger(/*now=*/false);
}

void LocalTournamentService::Close() {
    WriteLedger(/*now=*/true);
    if (unwritten_.empty()) return;
    std::string lost;
    for (const std::string& line : unwritten_) lost += (lost.empty() ? "" : ", ") + line;
    Warn(setup_, "tournament ledger: " + std::to_string(unwritten_.size()) +
                     " score report(s) could not be written and are lost: " + lost);
    // Cleared so that a second Close does not name the same reports again.
    unwritten_.clear();
}

void LocalTournamentService::WriteLedger(bool now) {
    if (unwritten_.empty()) return;
    const double clock = SteadySeconds();
    // After a failure at 100 s a Flush at 103 s returns here and one at 105 s tries; a report or
    // Close does not wait.
    if (!now && clock < retryAt_) return;
    const std::string path = FilePath(setup_, kLedgerFile);
    std::string error;
    while (!unwritten_.empty()) {
        if (!AppendRecord(path, unwritten_.front(), error)) {
            // Kept in order and tried again: at the next report, and every few seconds.
            retryAt_ = clock + kRetrySeconds;
            if (!ledgerFailing_)
                Warn(setup_, "tournament ledger: " + error + "; the score report is kept and " +
                                 "written once the file can be written");
            ledgerFailing_ = true;
            return;
        }
        // Removed only once written, so a failure keeps this line and those behind it, while the
        // ones already written are not tried again.
        unwritten_.erase(unwritten_.begin());
    }
    if (ledgerFailing_) Warn(setup_, "tournament ledger: written again");
    // Reset so that a later failure is said again.
    ledgerFailing_ = false;
}

double LocalTournamentService::SteadySeconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so the retry wait keeps its
    // length.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace quorvell
