/*
 * Turns value text into a parsed tree and then into an ObjectValue, with Parse throwing on bad
 * text.
 */
#include "game/runtime/QarnoSerializier.h"

#include "engine/core/JsonText.h"

namespace game {

Json QarnoSerializier::Parse(std::string_view text) {
    if (text.empty()) throw ValueTextError("empty value text");
    std::string error;
    std::optional<Json> j = engine::ParseJsonText<Json>(text, error);
    if (!j) throw ValueTextError("malformed value text (" + error + "): " + std::string(text.substr(0, 200)));
    return std::move(*j);
}

ObjectValue QarnoSerializier::JSONDeserialize(std::string_view text) {
    const Json j = Parse(text);
    ValueReader r;
    ObjectValue out;
    // A failed read may have touched out, so a fresh null value is returned.
    if (!detail::ReadObjectValue(j, r, out)) return ObjectValue();
    return out;
}

}  // namespace game
