#pragma once
// The statistics popup ("Statistics"), from the main screen and the high scores: for
// tournament matches and practice apart, hands played, average and best score, boards
// cleared, keys found, best combo and the current and best streak of cleared boards, read
// from the hand ledger each time it opens (flow/hand_ledger.h). A note shows when some
// ledger lines could not be read.

#include <array>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

struct HandTotals;

class StatisticsPopup : public Component {
  public:
    static constexpr size_t kRows = 8;
    // Set in the layout, one label per row in this order: played, average score, best score,
    // boards cleared, keys found, best combo, current streak, best streak.
    std::array<Ref<Text>, kRows> tournament, practice;
    Ref<GameObject> unreadableNote;

    // The row texts of one kind of hand: numbers in decimal, "-" for an average or a best
    // score of nothing played.
    static std::array<std::string, kRows> RowTexts(const HandTotals& totals);

    void OnEnable() override;
};

}  // namespace quorvell
