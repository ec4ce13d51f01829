#include "board/line_replay.h"

#include "board/board.h"
#include "board/step_card.h"
#include "hud/card.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace quorvell {

using analysis::LineStep;

void LineReplay::Play(QuorvellSolitaire& board, const Deal& deal, std::vector<LineStep> line,
                      float pace) {
    Stop();
    board_ = Ref<QuorvellSolitaire>(&board);
    line_ = std::move(line);
    pace_ = pace;
    elapsed_ = 0;
    next_ = 0;
    Show(true);
    board.Watch(deal);
    // Started after the board's own ticker, it runs after it in every frame: each tap comes
    // once the frame has counted, as a tap between two frames does.
    ticker_ = engine().tweens().Ticker(*this, [this](float dt) { Tick(dt); });
}

void LineReplay::Tick(float deltaTime) {
    QuorvellSolitaire* board = board_.get();
    if (!board || !board->watching()) return;
    elapsed_ += deltaTime;
    // Tap k comes (k + 1) paces after the deal; a hair of slack for the sum of the steps.
    while (next_ < line_.size() && elapsed_ + 1e-6 >= static_cast<double>(pace_) * (next_ + 1))
        Tap(line_[next_++]);
}

void LineReplay::Tap(LineStep step) {
    QuorvellSolitaire& board = *board_;
    if (Card* card = CardOfStep(board, step)) board.CombineAndScore(card);
}

void LineReplay::Stop() {
    if (ticker_) engine().tweens().Cancel(ticker_);
    ticker_ = 0;
    if (QuorvellSolitaire* board = board_.get()) board->StopWatching();
    board_ = Ref<QuorvellSolitaire>();
}

void LineReplay::Leave() {
    const bool wasPlaying = playing() || board_;
    Stop();
    Show(false);
    if (wasPlaying && onLeft) onLeft();
}

void LineReplay::OnDisable() {
    // The owner goes: so does what it was showing.
    Stop();
}

void LineReplay::Show(bool watching) {
    if (GameObject* b = bar.get()) b->SetActive(watching);
    for (const Ref<GameObject>& part : hidden)
        if (GameObject* p = part.get()) p->SetActive(!watching);
}

}  // namespace quorvell
