#pragma once
// The nine search patterns of the processor benchmark's text: each a pattern and its reverse
// complement, with one letter left open in turn.

#include <array>
#include <string>

namespace game {

struct Variants {
    static std::array<std::string, 9> variantsCopy() {
        return {"agggtaaa|tttaccct",         "[cgt]gggtaaa|tttaccc[acg]", "a[act]ggtaaa|tttacc[agt]t",
                "ag[act]gtaaa|tttac[agt]ct", "agg[act]taaa|ttta[agt]cct", "aggg[acg]aaa|ttt[cgt]ccct",
                "agggt[cgt]aa|tt[acg]accct", "agggta[cgt]a|t[acg]taccct", "agggtaa[cgt]|[acg]ttaccct"};
    }
};

// An empty marker of the device's place; it does nothing.
class GeoLocation {};

}  // namespace game
