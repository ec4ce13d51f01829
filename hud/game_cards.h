#pragma once
// The one holder of the card sprites, loaded from the sheet "cards" when it first becomes
// active. The sheet's order: 0-12 clubs, 13-25 spades, 26-38 hearts, 39-51 diamonds (ace
// first in each), 52 the joker, 53 the back.

#include <vector>

#include "platform/object.h"
#include "platform/picture.h"
#include "rules/constants.h"

namespace quorvell {

class GameCards : public Component {
  public:
    static constexpr int kSheetSize = 54;

    // The first holder created; a later one destroys its own object.
    static GameCards* instance() { return instance_.get(); }

    std::vector<SpritePtr> clubs, diamonds, hearts, spades;  // value 1 first
    SpritePtr cardBack;
    SpritePtr joker;

    void LoadCardImages();
    // The face of a value (1 to 13) of a suit, or the joker; nullptr when there is none.
    SpritePtr Face(Constants::SUITS suit, int value) const;

    void Awake() override;
    void OnEnable() override;

  private:
    bool loaded_ = false;
    static Ref<GameCards> instance_;
};

}  // namespace quorvell
