#pragma once
// Reading JSON text that came from outside the program (content files, the player's camera
// settings, stored values) without trusting it.
//
// - Nesting is refused beyond MaxJsonDepth arrays and objects inside each other before the
//   text is parsed: no file the game ships comes near it, and everything that walks a parsed
//   value (copies, dumps, the scene builder) recurses once per level.
// - Every error of the JSON library (malformed text, a number beyond double range) comes back
//   as a message, never as an exception.
// - Numbers meant for a float are checked against its range (FloatWithinRange).
// - JsonExcerpt quotes a value in an error line, cut after a few dozen characters.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"

namespace engine {

inline constexpr int MaxJsonDepth = 100;

// The deepest nesting of arrays and objects in `text`, counting up to `stopAt` + 1 at most
// (strings are skipped, escapes included). Malformed text is counted as far as it goes.
int JsonNestingDepth(std::string_view text, int stopAt = MaxJsonDepth);

// Parses `text`; on any failure returns none and sets `error` to a one-line reason.
template <class JsonType>
std::optional<JsonType> ParseJsonText(std::string_view text, std::string& error) {
    if (JsonNestingDepth(text) > MaxJsonDepth) {
        error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return JsonType::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// At most `limit` characters of the compact text of `value`, "..." marking a cut.
template <class JsonType>
std::string JsonExcerpt(const JsonType& value, size_t limit = 60) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > limit) {
        text.resize(limit);
        text += "...";
    }
    return text;
}

}  // namespace engine
