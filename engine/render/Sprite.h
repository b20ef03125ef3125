#pragma once
// Pictures by name, for interface images and picture renderers. Only what layout needs is
// kept: the picture's size in pixels and how many pixels make one world unit. Sizes come from
// the content file "Sprites.json" in the data folder: { "Heart": [64, 64], "Map": {"size":
// [1024, 1024], "pixelsPerUnit": 1} }. A name without an entry is a picture of size 0
// (logged once).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/math/Vector.h"

namespace engine {

struct Sprite {
    std::string name;
    Vec2 size{0.f};
    float pixelsPerUnit = 100.f;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteLibrary {
public:
    SpritePtr Get(std::string_view name);
    void Add(Sprite sprite);
    void Clear();

private:
    void LoadDefinitions();
    std::vector<SpritePtr> sprites_;
    std::string loadedFrom_;
    bool loaded_ = false;
};

// The process's pictures. Switching the data folder starts a fresh set.
SpriteLibrary& Sprites();

template <>
struct FieldCodec<SpritePtr> : NoRemap {
    static bool Read(const Json& j, SpritePtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a picture name, found " + JsonKindName(j));
            return false;
        }
        out = Sprites().Get(j.get<std::string>());
        return true;
    }
    static Json Write(const SpritePtr& s) { return s ? Json(s->name) : Json(nullptr); }
};

}  // namespace engine
