#pragma once
// The card codes of one hand and the deck they are dealt from.
//
// Codes 1 to 13 are hearts, 14 to 26 diamonds, 27 to 39 clubs, 40 to 52 spades (rank: code
// mod 13, 0 read as 13) and 53 is the joker. A played hand holds both packs and both jokers,
// shuffled; a tutorial hand holds the fixed tutorial order. Codes are dealt from the end of
// `cards`. Every client of a tournament match seeds the shuffle from the match's shared random
// value, so the exact shuffle loop below is part of the match protocol: change it and
// players of one match get different deals.

#include <functional>
#include <vector>

namespace quorvell {

// What a shuffle draws from: the game's one generator, reached through these two operations so
// that the deck needs nothing of the engine.
class DeckRandom {
  public:
    virtual ~DeckRandom() = default;
    virtual void Seed(int seed) = 0;
    // An int from min (included) to max (excluded); min itself when they are equal.
    virtual int Range(int min, int max) = 0;
};

// The shuffle seed for a tournament random value: value × 10,000,000 in single precision,
// truncated toward zero. Values beyond the int range saturate and NaN gives 0, so that every
// platform agrees on them.
int TournamentSeed(float value);

class ServerDeck {
  public:
    static constexpr int JOKER_ID = 53;

    // tournamentRandomValue is read only when a shuffle seeds the generator; an empty one
    // reads as 0. A daily deal passes its date's value (rules/daily_deal.h) in its place.
    ServerDeck(DeckRandom& random, std::function<float()> tournamentRandomValue);

    // Building: replaces `cards` with the hand's list for a game type (Constants::GameType as
    // int); every type but Tutorial is shuffled. Shuffle seeds the generator from the
    // tournament value unless the type is SinglePlay, which draws on from its current state.
    void CreateCards(int gameType);
    void Shuffle(int gameType);

    // Dealing: the last code, removed, or -1 when none is left.
    int Deal();
    int Size() const { return static_cast<int>(cards.size()); }

    int cardsPerDeck = 52;
    int numberOfDecks = 1;
    int numberOfJokers = 1;
    std::vector<int> cards;

  private:
    DeckRandom& random_;
    std::function<float()> tournamentRandomValue_;
};

}  // namespace quorvell
