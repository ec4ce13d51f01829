#pragma once
// Two scores for each tournament deal of the analyser's benchmark, at a tap a second, made and
// raised (never lowered) by bench/best_known.py from runs of `quorvell analyse`:
// longRun: the best of runs of 90 s with 2.5 GB and of 60 s with 2 GB a deal
// tenSecond: the best of 10 s runs in the game's 28 MiB, 4 deals at a time (92e30f8, c25b2eb)
// `proved`: a run proved the line optimal.

namespace quorvell {

struct BestKnown {
    float random;
    int longRun;    // the best of long runs with a large memory cap: what the deal allows
    int tenSecond;  // the best of runs of ten times the 1 s budget in the game's memory
    bool proved;
};

inline constexpr BestKnown kBestKnown[] = {
    {0.01f, 7345, 7345, false},
    {0.02f, 9872, 8524, true},
    {0.03f, 6758, 6758, false},
    {0.04f, 8323, 8323, false},
    {0.05f, 6918, 6458, false},
    {0.06f, 7386, 7386, false},
    {0.07f, 6068, 6068, false},
    {0.08f, 8508, 8477, false},
    {0.09f, 7942, 7622, false},
    {0.10f, 8226, 7644, false},
    {0.11f, 7785, 7451, false},
    {0.12f, 6495, 6181, false},
    {0.13f, 5284, 5284, false},
    {0.14f, 7993, 7993, false},
    {0.15f, 6428, 6380, false},
    {0.16f, 6646, 6646, false},
    {0.17f, 8231, 7363, false},
    {0.18f, 8692, 8675, false},
    {0.19f, 6565, 6565, false},
    {0.20f, 9954, 9954, false},
    {0.21f, 4033, 3916, false},
    {0.22f, 8455, 8270, false},
    {0.23f, 6998, 5769, false},
    {0.24f, 6197, 6197, false},
    {0.25f, 6240, 6240, false},
    {0.26f, 7149, 6816, false},
    {0.27f, 8445, 7448, false},
    {0.28f, 3944, 3944, false},
    {0.29f, 6750, 6750, false},
    {0.30f, 7154, 7136, false},
};

}  // namespace quorvell
