#pragma once
// The game's one generator as what a deck's shuffle draws from, so that every deal of the
// game (and of the tools that print deals) comes from the same sequence.

#include "platform/random.h"
#include "rules/deck.h"

namespace quorvell {

class GameRandomDraws final : public DeckRandom {
  public:
    explicit GameRandomDraws(Random& random) : random_(random) {}
    void Seed(int seed) override { random_.Seed(seed); }
    int Range(int min, int max) override { return random_.Range(min, max); }

  private:
    Random& random_;
};

}  // namespace quorvell
