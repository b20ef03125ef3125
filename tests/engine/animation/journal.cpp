/*
 * Holds the one call journal, created on first use.
 */
#include "AnimatorFixture.h"

namespace animation_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace animation_test
