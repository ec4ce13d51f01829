/*
 * Holds the tutorial's scripted deal and its steps as constant tables. The piles and the deck
 * together contain each value from 1 to 53 exactly twice, 106 cards in all, so moving a card means
 * swapping it with another.
 */
#include "rules/tutorial_cards.h"

namespace quorvell {

const std::vector<int> TutorialCards::pile1 = {28, 4, 46, 36, 25, 33, 5, 47};
const std::vector<int> TutorialCards::pile2 = {9, 21, 48, 31, 38, 29, 20, 42};
const std::vector<int> TutorialCards::pile3 = {40, 23, 11, 22, 14, 49, 12, 46};
const std::vector<int> TutorialCards::pile4 = {44, 8, 43, 40, 37, 51, 43, 6};
const std::vector<int> TutorialCards::pile5 = {52, 2, 31, 48, 22, 32, 41, 24};
const std::vector<int> TutorialCards::pile6 = {16, 45, 39, 50, 32, 7, 12, 20};
const std::vector<int> TutorialCards::pile7 = {52, 51, 26, 17, 27, 1, 37, 39};
const std::vector<int> TutorialCards::deck = {
    3,  53, 47, 34, 42, 6,  9,  18, 1,  50, 35, 15, 4,  11, 5,  38, 44,
    26, 21, 10, 41, 35, 34, 10, 29, 13, 53, 16, 25, 23, 30, 14, 19, 15,
    30, 49, 27, 18, 28, 17, 3,  19, 7,  24, 2,  8,  36, 13, 45, 33,
};

// The entries depend on the order of the pile tables. Steps 4, 6, 11 and 16 point at pile 0 and so
// play 28, 4, 46 and 36 in turn.
const std::vector<int> TutorialCards::cardQue = {
    -1, -1, 7, -1, 0, 5, 0, -1, -1, 3, 5, 0, 3, 1, 1, 1, 0, -1, 8, -1, -1,
};

const std::vector<std::string> TutorialCards::texts = {
    "tutorial1", "tutorial2", "tutorial3", "tutorial4", "", "",          "",
    "tutorial5", "tutorial6", "",          "",          "", "",          "",
    "",          "",          "",          "tutorial7", "", "tutorial8", "",
};

// True just at steps 0 to 3, 7, 8 and 17, where cardQue asks for no card to be played or tapped.
const std::vector<bool> TutorialCards::isButton = {
    true,  true,  true,  true,  false, false, false, true,  true,  false, false,
    false, false, false, false, false, false, true,  false, false, false,
};

}  // namespace quorvell
