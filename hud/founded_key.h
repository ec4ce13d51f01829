#pragma once
// The found key's journey: the key shows at the middle of the card that revealed it, rises to
// the middle of the board, glows while the counter shows the keys found out of 3, flies to the
// locked card, fades and releases its points as a floating text. The third key also tells the
// locked card to open (HideLock) when its glow starts. Keys found while one is on its way wait
// in a queue and play one after another, oldest first.
//
// Timeline of one key from the call: rise 0.3-1.1 s; glow and counter from 1.1 s; flight to
// the lock 2.6-3.1 s (it follows the lock if the screen turns meanwhile); fade to 3.3 s; then
// the next queued key starts.
//
// The journeys belong to the hand: CancelAll drops every one (a new deal, leaving the
// screen), CancelMove those of one move (an undo); a dropped key opens no lock and pays nothing.

#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/skeleton.h"
#include "rules/score_data.h"

namespace quorvell {

class Card;
class ScoreAnimationController;

// One key waiting for its turn.
class LightAnimation {
  public:
    using Callback = std::function<void(const ScoreData&, Card*, Card*, int, int)>;
    LightAnimation(Callback callBack_, const ScoreData& scoreData_, Card* card_, Card* lockCard_,
                   int keysFound_, int score_);

    ScoreData scoreData;
    Ref<Card> card;      // the card that revealed the key
    Ref<Card> lockCard;  // the locked card
    int keysFound;
    Callback callBack;  // what runs when the key's turn comes
    int score;
};

class FoundedKey : public Component {
  public:
    // Set in the scene.
    Ref<SkeletonAnimation> keyAnimation;  // the glow ("key light"); the points start from it
    Ref<GameObject> keyImage;             // the flying key, 50 by 50, with an Image
    Ref<Text> keyFoundText;               // the counter: keys found, "/3"
    Ref<ScoreAnimationController> scoreAnimation;

    // The key now playing.
    int keysFound = 0;
    ScoreDataPtr scoreData;
    int score = 0;
    bool isPlaying = false;
    std::vector<LightAnimation> animatonQue;  // waiting keys, oldest first

    // Plays one found key, or queues it while another plays. card: the uncovered card that
    // holds the key; lockCard: the uncovered card of the locked pile; keysFound: 1 to 3
    // including this one; score: the board's running total. A missing card is a logged
    // error and the key is skipped.
    void KeyFoundAnimation(const ScoreData& scoreData, Card* card, Card* lockCard, int keysFound,
                           int score);

    // Whether a key is playing or waiting.
    bool Busy() const { return isPlaying || !animatonQue.empty(); }
    // The keys on their way, the playing one first: the key count each shows, and its award.
    std::vector<int> KeysInFlight() const;
    std::vector<ScoreData> AwardsInFlight() const;
    // Drops every journey, or those of one move; the counter then shows `keysFound` (after
    // CancelMove, at most that while other keys are still on their way).
    void CancelAll(int keysFound);
    void CancelMove(int move, int keysFound);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void StopPlaying();
    void ShowCount(int keys);
    int keysFoundShown_ = 0;
    void Glow(Ref<Card> lockCard);
    void Fade();
    void HideAll();
    void GlowComplete(const TrackEntry& entry);
};

}  // namespace quorvell
