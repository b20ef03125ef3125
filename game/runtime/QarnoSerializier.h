#pragma once
// The save format's serializer: the compact JSON text of a value with its type recorded, and
// the value rebuilt from such a text. Each call has its own state (identities of held
// records are numbered per text). Also used for JSON resources written in the same form.

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/runtime/ObjectValue.h"
#include "game/runtime/SaveCodec.h"

namespace game {

// An empty or malformed value text.
class ValueTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QarnoSerializier {
public:
    // The value text of `obj` declared as the universal object type, so its type is recorded
    // at the top: {"$content":5,"$type":"System.Int32"}, {"isDone":false,...,"$type":"..."}.
    template <class T>
    static std::string JSONSerialize(const T& obj) {
        ValueWriter w;
        WriteObject(obj, w);
        if (!w.repeatFound) return std::move(w.out);
        ValueWriter numbered;
        numbered.numbering = true;
        numbered.repeated = std::move(w.repeated);
        WriteObject(obj, numbered);
        return std::move(numbered.out);
    }

    // The value of the text declared as the universal object type: none for "null" or for a
    // value that cannot be rebuilt (an unknown "$type", a plain value without its type).
    // Throws ValueTextError for an empty or malformed text.
    static ObjectValue JSONDeserialize(std::string_view text);

    // The value of the text declared as T. A value that cannot be rebuilt comes back as T's
    // default (none for a held record), a record possibly partly filled. Throws ValueTextError
    // for an empty or malformed text.
    template <class T>
    static T JSONDeserialize(std::string_view text) {
        SaveTypeOf<T>();  // a generic type is named before its text is read
        const Json j = Parse(text);
        ValueReader r;
        T out{};
        ReadValue(j, out, r);
        return out;
    }

    // Reads a parsed text as T into `out`; false, with `out` as it was, when the text holds no
    // T (a value of another shape or of another recorded type).
    template <class T>
    static bool ReadAs(const Json& j, T& out) {
        SaveTypeOf<T>();
        ValueReader r;
        T read{};
        if (!ReadValue(j, read, r)) return false;
        out = std::move(read);
        return true;
    }

    static Json Parse(std::string_view text);
};

}  // namespace game
