/*
 * Runs the analyser over a finished hand's deal in slices, one per Update, and shows its progress
 * and result in a row of the popup. Begin sets up the analyser and its budget, Update spends the
 * budget until the analyser has no more work or nothing is left, and Show brings the row in line
 * with done_. Watch acts only after that.
 */
#include "flow/deal_analysis.h"

#include <algorithm>

#include "presentation/language_controller.h"
#include "presentation/text_controller.h"

namespace quorvell {

namespace {
// The caption shows the key's text, and again in the player's language whenever it shows anew.
void SetCaption(Text& text, const std::string& key, const char* english) {
    // A label with a TextController is written through its key; one without gets the text
    // directly.
    if (auto* controller = text.gameObject().GetComponent<TextController>()) {
        controller->text = key;
        controller->SetText();
        return;
    }
    text.text = TextOr(key, english);
}
}  // namespace

void DealAnalysis::Begin(const Deal& deal, int64_t budget) {
    // A hand always has cards; a record made up without them has nothing to analyse.
    if (std::all_of(deal.piles.begin(), deal.piles.end(), [](const Pile& p) { return p.empty(); }))
        return;
    // Stored first, as the analyser is built from this member.
    deal_ = deal;
    analysis::AnalysisOptions options;
    options.pace = kPace;
    options.plannedPositions = budget;
    analyser_ = std::make_unique<analysis::Analyser>(deal_, options);
    budget_ = budget;
    spent_ = 0;
    done_ = false;
    if (GameObject* r = row.get()) r->SetActive(true);
    Show();
}

const analysis::Analysis* DealAnalysis::result() const {
    return analyser_ ? &analyser_->result() : nullptr;
}

void DealAnalysis::Update(float) {
    if (!running()) return;
    const int64_t before = analyser_->result().positions;
    engine().KeepFrameRate();
    const bool more = analyser_->Work(std::min(kSlice, budget_ - spent_));
    // A slice counts as at least one position, so the budget runs out even if the analyser reports
    // no progress. The min above cuts the last slice to what is left.
    spent_ += std::max<int64_t>(analyser_->result().positions - before, 1);
    if (!more || spent_ >= budget_) {
        done_ = true;
        Show();
    }
}

void DealAnalysis::Show() {
    const bool found = done_ && analyser_ && !analyser_->result().line.empty();
    if (Text* text = caption.get()) {
        if (!done_)
            SetCaption(*text, analysingKey, "Analysing this deal...");
        else if (analyser_ && analyser_->result().proved)
            SetCaption(*text, bestPossibleKey, "Best possible for this deal");
        else
            SetCaption(*text, bestFoundKey, "Best found for this deal");
    }
    // done_ becomes true only in Update, where an analyser exists, so the result can be read here.
    if (Text* text = value.get()) text->text = done_ ? std::to_string(analyser_->result().score) : "";
    if (GameObject* control = watchControl.get()) control->SetActive(found);
}

void DealAnalysis::Watch() {
    if (done_ && watch) watch(*this);
}

}  // namespace quorvell
