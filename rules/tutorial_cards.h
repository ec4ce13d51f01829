#pragma once
// The tutorial's fixed data: its deal and its 21 steps.
//
// pile1 to pile7 are the contents of piles 0 to 6 and deck that of the deck, each in the
// order the deck lays them into its list. Dealing from the end reverses them: the first entry
// of a pile table becomes that pile's uncovered card, and deck's first entry (3) the first
// stash card. The step tables have one entry per step, 0 to 20.

#include <string>
#include <vector>

namespace quorvell {

struct TutorialCards {
    static const std::vector<int> pile1;
    static const std::vector<int> pile2;
    static const std::vector<int> pile3;
    static const std::vector<int> pile4;
    static const std::vector<int> pile5;
    static const std::vector<int> pile6;
    static const std::vector<int> pile7;
    static const std::vector<int> deck;

    // What a step points at: 0 to 6 a pile's uncovered card (to be played), 7 the stash's top
    // card (shown only), 8 the deck's top card (to be tapped), -1 nothing.
    static const std::vector<int> cardQue;
    // The localisation key of a step's instruction; empty for none.
    static const std::vector<std::string> texts;
    // Whether a step shows the panel's next control.
    static const std::vector<bool> isButton;
};

}  // namespace quorvell
