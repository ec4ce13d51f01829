#pragma once
// The best score known for each tournament deal of the analyser's benchmark, at a tap a second:
// the best of long runs of `quorvell analyse` (90 s and 2.5 GB a deal, then 60 s and 2 GB), made and improved by
// bench/best_known.py. `proved`: a run proved the line optimal.

namespace quorvell {

struct BestKnown {
    float random;
    int score;
    bool proved;
};

inline constexpr BestKnown kBestKnown[] = {
    {0.01f, 7345, false},
    {0.02f, 9872, true},
    {0.03f, 6758, false},
    {0.04f, 8323, false},
    {0.05f, 6918, false},
    {0.06f, 7386, false},
    {0.07f, 6068, false},
    {0.08f, 8508, false},
    {0.09f, 7942, false},
    {0.10f, 8226, false},
    {0.11f, 7785, false},
    {0.12f, 6495, false},
    {0.13f, 5284, false},
    {0.14f, 7993, false},
    {0.15f, 6428, false},
    {0.16f, 6646, false},
    {0.17f, 8231, false},
    {0.18f, 8692, false},
    {0.19f, 6565, false},
    {0.20f, 9954, false},
    {0.21f, 4033, false},
    {0.22f, 8455, false},
    {0.23f, 6998, false},
    {0.24f, 6197, false},
    {0.25f, 6240, false},
    {0.26f, 7149, false},
    {0.27f, 8445, false},
    {0.28f, 3944, false},
    {0.29f, 6750, false},
    {0.30f, 7154, false},
};

}  // namespace quorvell
