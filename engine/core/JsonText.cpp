/*
 * Measures how deeply raw JSON text nests in one pass with a counter instead of recursion, so the
 * check itself uses no more stack on deep input.
 */
#include "engine/core/JsonText.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int stopAt) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAt) return deepest;
                }
                break;
            case ']':
            case '}':
                // Brackets are not matched by kind, and a stray closer leaves the depth at 0:
                // "]][" counts as 1.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace engine
