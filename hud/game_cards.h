#pragma once
// The one holder of the card sprites, loaded from the sheet "cards" when it first becomes
// active. The sheet's order: 0-12 clubs, 13-25 spades, 26-38 hearts, 39-51 diamonds (ace
// first in each), 52 the joker, 53 the back.
//
// The player's card faces (PlayerOptions: four colours, large indices) choose among the
// sheets "cards" (as it always was), "cards/four", "cards/large" and "cards/four/large".
// When they change, the holder takes the other sheet and every card shows its new face.

#include <string>
#include <vector>

#include "bus/payload.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/single_instance.h"
#include "rules/constants.h"

namespace quorvell {

class GameCards : public Component, public SingleInstance<GameCards> {
  public:
    static constexpr int kSheetSize = 54;
    // The sheet of these card faces.
    static std::string SheetName(bool fourColours, bool largeIndices);

    // The game's one (instance()) is the first holder created; a later one destroys its own
    // object.

    std::vector<SpritePtr> clubs, diamonds, hearts, spades;  // value 1 first
    SpritePtr cardBack;
    SpritePtr joker;

    void LoadCardImages();
    // The sheet in use.
    const std::string& sheetName() const { return sheet_; }
    // The face of a value (1 to 13) of a suit, or the joker; nullptr when there is none.
    SpritePtr Face(Constants::SUITS suit, int value) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // OptionsChanged: other faces, when the player chose them.
    void FacesChanged(const Payload&);

  private:
    // The sheet the player's options choose.
    std::string ChosenSheet() const;

    bool loaded_ = false;
    std::string sheet_;
};

}  // namespace quorvell
