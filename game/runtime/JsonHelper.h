#pragma once
// Reads a bare JSON array (a remote setting such as ["a","b"]) with the engine's plain JSON
// reader: the text is wrapped as "{ \"array\": " + json + "}" and the wrapper's one field
// `array` is returned. Elements of the wrong kind are logged and keep T's default; a
// malformed text throws std::invalid_argument.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace game {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
        template <class V>
        static void DescribeFields(V& v) {
            v.Field("array", &Wrapper::array);
        }
    };

    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        const std::string text = "{ \"array\": " + std::string(json) + "}";
        const engine::Json parsed = engine::Json::parse(text, nullptr, false);
        if (parsed.is_discarded()) throw std::invalid_argument("JsonHelper: malformed JSON array: " + std::string(json));
        Wrapper<T> wrapper;
        engine::LoadContext ctx;
        ctx.file = "JsonHelper";
        engine::ReadRecordFields(parsed, wrapper, ctx);
        return wrapper.array;
    }
};

}  // namespace game
