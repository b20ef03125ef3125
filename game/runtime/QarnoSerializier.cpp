#include "game/runtime/QarnoSerializier.h"

namespace game {

Json QarnoSerializier::Parse(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (text.empty()) throw ValueTextError("empty value text");
        throw ValueTextError("malformed value text: " + std::string(text.substr(0, 200)));
    }
    return j;
}

ObjectValue QarnoSerializier::JSONDeserialize(std::string_view text) {
    const Json j = Parse(text);
    ValueReader r;
    ObjectValue out;
    if (!detail::ReadObjectValue(j, r, out)) return ObjectValue();
    return out;
}

}  // namespace game
