/*
 * Turns a hand into what shows of it, then tries each possible tap on several guesses at the
 * hidden cards. The HintSearch constructor deals the guesses, rebuilds the position and lists one
 * trial for each pair of arrangement and tap. Work runs the trials in order, next_ marking the one
 * under way and beam_ its search, and adds each result to its tap's total. Best compares the
 * totals once all trials are done.
 */
#include "analysis/hint.h"

#include <algorithm>
#include <random>

#include "analysis/draw_beam.h"

namespace quorvell::analysis {

VisibleHand SeeHand(const HandState& s) {
    VisibleHand v;
    for (int p = 0; p < NUMBER_OF_PILES; ++p)
        for (size_t k = 0; k < s.piles[p].size(); ++k)
            v.piles[p].push_back(s.FaceUp(p, static_cast<int>(k)) ? s.piles[p][k]
                                                                   : VisibleHand::kUnseen);
    v.stash = s.stash;
    v.deckCards = static_cast<int>(s.deck.size());
    v.score = s.score.Value();
    v.combo = s.comboindex.Value();
    v.step = s.multiplyID.Value();
    v.keys = s.keysFound;
    v.lockOpen = s.lockOpen;
    v.unlockPaid = s.unlockPaid;
    v.keysTravelling = static_cast<int>(s.playingKey.has_value()) +
                       static_cast<int>(s.waitingKeys.size());
    v.timeLeft = s.timeLeft;
    return v;
}

namespace {
// The seed of the arrangements: everything seen, and nothing else.
uint32_t SeedOf(const VisibleHand& v) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t x) {
        h ^= static_cast<uint64_t>(x);
        h *= 1099511628211ull;
    };
    // The size goes in before the cards, so that the same cards split differently between piles
    // change the seed.
    for (const Pile& pile : v.piles) {
        mix(static_cast<int64_t>(pile.size()));
        for (int8_t code : pile) mix(code);
    }
    for (int8_t code : v.stash) mix(code);
    for (int64_t x : {v.deckCards, v.score, v.combo, v.step, v.keys, v.keysTravelling})
        mix(x);
    mix(v.lockOpen * 2 + v.unlockPaid);
    // Whole sixtieths of a second: 10.0 s left mixes in 600, so the arrangements can change as
    // time runs.
    mix(static_cast<int64_t>(v.timeLeft * 60));
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// The codes of a played hand that the player has not seen: both packs and both jokers, less
// what shows.
std::vector<int8_t> Unseen(const VisibleHand& v) {
    std::array<int, 54> count{};
    for (int code = 1; code <= 52; ++code) count[code] = 2;
    count[53] = 2;
    auto seen = [&count](int8_t code) {
        // Skips kUnseen, which is 0, and never counts below zero when a hand shows more copies
        // than the packs hold.
        if (code > 0 && code < 54 && count[code] > 0) --count[code];
    };
    for (const Pile& pile : v.piles)
        for (int8_t code : pile) seen(code);
    for (int8_t code : v.stash) seen(code);
    std::vector<int8_t> codes;
    for (int code = 1; code < 54; ++code)
        for (int n = 0; n < count[code]; ++n) codes.push_back(static_cast<int8_t>(code));
    return codes;
}
}  // namespace

HintSearch::HintSearch(const VisibleHand& v, const Options& options)
    : timing_(LineTiming::For(options.pace)), width_(options.width) {
    std::mt19937 random(SeedOf(v));
    const std::vector<int8_t> unseen = Unseen(v);
    // At least one arrangement, as the candidates below are judged on the first. All are shuffled
    // by one generator, so they differ from each other yet come out the same for the same seed.
    for (int a = 0; a < std::max(1, options.arrangements); ++a) {
        std::vector<int8_t> pool = unseen;
        std::shuffle(pool.begin(), pool.end(), random);
        size_t next = 0;
        // A hand showing more than it could hold still gets cards for its places.
        auto draw = [&]() {
            // Past the pool's end the codes run round 1 to 52: place 106 gets 1 + 106 % 52 = 3.
            const int8_t code = next < pool.size() ? pool[next] : static_cast<int8_t>(1 + next % 52);
            ++next;
            return code;
        };
        Deal deal;
        for (int p = 0; p < NUMBER_OF_PILES; ++p)
            for (int8_t code : v.piles[p])
                deal.piles[p].push_back(code == VisibleHand::kUnseen ? draw() : code);
        for (int k = 0; k < v.deckCards; ++k) deal.deck.push_back(draw());
        deals_.push_back(deal);
    }

    // The hand now: the tap it is at from the time gone by, and what the keys and the lock
    // still take, as near as what shows tells.
    Position p;
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile) {
        p.heights[pile] = static_cast<uint8_t>(v.piles[pile].size());
        p.left = static_cast<uint8_t>(p.left + p.heights[pile]);
    }
    p.deckLeft = static_cast<uint8_t>(v.deckCards);
    p.stashTop = v.stash.empty() ? 0 : v.stash.back();
    p.combo = static_cast<uint8_t>(v.combo);
    p.step = static_cast<uint8_t>(v.step);
    p.keys = static_cast<uint8_t>(v.keys);
    p.unlockPaid = v.unlockPaid;
    p.score = v.score;
    const int gone = static_cast<int>((Constants::TIMELIMIT - v.timeLeft) / timing_.frameSeconds);
    // With 300 frames gone and 60 to a tap this gives tap 4; in the first taps' time it stays at
    // 0.
    p.tap = static_cast<int16_t>(std::max(0, gone / timing_.framesPerTap - 1));
    const int next = timing_.TapFrame(p.tap) + 1;
    // How far a journey or the lock has come is not in VisibleHand, so half its length is taken:
    // two keys travelling at 90 frames each put the next start 90 frames on.
    if (v.keys < kKeys)
        p.nextKeyStart = next + v.keysTravelling * timing_.journeyFrames / 2;
    else
        p.lockOpens = v.lockOpen ? 0 : next + timing_.lockFrames / 2;
    start_ = p;

    // The taps the player could make now: a pile card that shows and goes on the stash, the
    // deck.
    const Game game(deals_.front(), timing_);
    for (int s = 0; s < kStepKinds; ++s) {
        const LineStep step = static_cast<LineStep>(s);
        if (step == LineStep::Wait || !Legal(game, p, step)) continue;
        // The card here is a guess that differs between arrangements, so whether it plays says
        // nothing about the real hand.
        if (IsPileStep(step) && v.piles[StepPile(step)].back() == VisibleHand::kUnseen) continue;
        candidates_.push_back(step);
    }
    // With no candidate there are no trials: the search is finished at once and Best returns none.
    totals_.assign(candidates_.size(), 0);
    for (size_t a = 0; a < deals_.size(); ++a)
        for (size_t c = 0; c < candidates_.size(); ++c) trials_.push_back({a, c});
}

// Defined here, where DrawBeam is complete: the header only declares it, and unique_ptr needs the
// whole type to delete it.
HintSearch::~HintSearch() = default;

bool HintSearch::Work(int64_t positions) {
    int64_t left = positions;
    while (!Finished() && left > 0) {
        const Trial& trial = trials_[next_];
        // No beam means a new trial. Its game is made first and kept until the beam on it is gone.
        if (!beam_) {
            game_ = std::make_unique<Game>(deals_[trial.arrangement], timing_);
            Position child = start_;
            Apply(*game_, child, candidates_[trial.candidate]);
            // The tap itself ended the hand, so its score counts as it stands, at the cost of one
            // position.
            if (Over(*game_, child)) {
                totals_[trial.candidate] += FinalScore(*game_, child);
                ++next_;
                --left;
                continue;
            }
            beam_ = std::make_unique<DrawBeam>(*game_, width_, -1, Weights{}, child);
        }
        // At least one is taken off, so the loop ends even if the beam reports no positions looked
        // at.
        left -= std::max<int64_t>(beam_->Work(left), 1);
        if (!beam_->Finished()) continue;
        totals_[trial.candidate] += beam_->best() ? beam_->best()->score : 0;
        beam_.reset();
        ++next_;
    }
    return !Finished();
}

// Each candidate is played on every arrangement, so plain sums compare fairly. Between equal
// totals the earlier step wins.
std::optional<LineStep> HintSearch::Best() const {
    if (!Finished() || candidates_.empty()) return std::nullopt;
    size_t best = 0;
    for (size_t c = 1; c < candidates_.size(); ++c)
        if (totals_[c] > totals_[best]) best = c;
    return candidates_[best];
}

}  // namespace quorvell::analysis
