#pragma once
// Keeps a tournament match's progress as it is played (flow/interrupted_match.h): whenever
// what End Game would report changes (a move's points, a key, a cleared pile, the highest
// combo, the lock's award coming, the end of the hand), the record it would report is kept
// in the settings store; after the end of the hand, the hand's own final record. A hand that
// is not a match keeps nothing. The results' close forgets the record when it reports it.
// A daily deal's attempt is kept the same way, in its own record (flow/daily_record.h).

#include <optional>
#include <tuple>

#include "platform/object.h"

namespace quorvell {

class QuorvellSolitaire;

class MatchProgress : public Component {
  public:
    Ref<QuorvellSolitaire> board;

    void OnEnable() override;
    void Update(float deltaTime) override;

  private:
    // What the kept record depends on: (score, combo, keys, piles cleared, highest combo,
    // undos left, the lock's award on its way, ended).
    using Signature = std::tuple<int, int, int, int, int, int, bool, bool>;
    std::optional<Signature> kept_;
};

}  // namespace quorvell
