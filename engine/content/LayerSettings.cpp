/*
 * Fills the global layer table from the project's JSON file when a world is made.
 * LoadLayerSettings resets the table, then applies names and finally ignored pairs, which look
 * layers up by those names. Both readers check entries one by one and report a bad one with its
 * position, so the good ones still take effect.
 */
#include "engine/content/LayerSettings.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SystemRegistry.h"
#include "engine/platform/Files.h"

namespace engine {

// Ordered ahead of the scene and template libraries, which register at -20, so layer names are
// known before content that uses them is loaded.
ENGINE_REGISTER_SYSTEM(LayerSettings, -30);

namespace {

void ReadNames(const Json& layers, LoadContext& ctx) {
    LoadContext::Scope s(ctx, "layers");
    if (!layers.is_array()) {
        ctx.Error("\"layers\" must be an array of { \"index\", \"name\" }");
        return;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
        const Json& l = layers[i];
        // A missing key yields a null value here, which fails the type test, so missing and
        // wrongly typed fields share one message.
        if (!l.is_object() || !l.value("index", Json()).is_number_integer() || !l.value("name", Json()).is_string()) {
            ctx.Error("a layer needs an integer \"index\" and a string \"name\"");
            continue;
        }
        // Kept in 64 bits until the range check has passed; narrowing to int earlier could wrap a
        // huge number into the valid range.
        const int64_t index = l["index"].get<int64_t>();
        const std::string name = l["name"].get<std::string>();
        if (index < 0 || index >= Layers::kCount) {
            ctx.Error("layer index " + std::to_string(index) + " is outside 0..31");
            continue;
        }
        const int existing = Layers::NameToLayer(name);
        // Repeating a name for its own index is fine. With "Terrain" on layer 8, an entry giving
        // it to layer 9 is refused, so a name leads to one layer.
        if (existing >= 0 && existing != index) {
            ctx.Error("layer name " + JsonExcerpt(l["name"]) + " is layer " + std::to_string(existing) + " already");
            continue;
        }
        Layers::SetName(int(index), name);
    }
}

void ReadIgnoredPairs(const Json& pairs, LoadContext& ctx) {
    LoadContext::Scope s(ctx, "ignoreCollisions");
    if (!pairs.is_array()) {
        ctx.Error("\"ignoreCollisions\" must be an array of pairs of layer names");
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
        const Json& p = pairs[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
            ctx.Error("a pair is two layer names");
            continue;
        }
        const int a = Layers::NameToLayer(p[0].get<std::string>()), b = Layers::NameToLayer(p[1].get<std::string>());
        if (a < 0 || b < 0) {
            ctx.Error("unknown layer " + JsonExcerpt(a < 0 ? p[0] : p[1]));
            continue;
        }
        Layers::SetDefaultCollision(a, b, false);
    }
}

}  // namespace

void LoadLayerSettings() {
    // Clears what an earlier world's load left in the shared table. A missing or malformed file
    // returns below with the built-in table in force.
    Layers::ResetToBuiltIn();
    const std::string path = Files::DataPath() + "/Layers.json";
    if (!Files::Exists(path)) return;
    auto doc = ReadContentJson(path);
    if (!doc) return;
    LoadContext ctx;
    ctx.file = path;
    if (!doc->is_object()) {
        ctx.Error("expected { \"layers\": [ ... ], \"ignoreCollisions\": [ ... ] }");
        return;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "layers" && it.key() != "ignoreCollisions") ctx.Error("unknown setting " + JsonExcerpt(Json(it.key())));
    // Names go first whatever their order in the file, because pairs may mention layers that this
    // file names.
    if (auto l = doc->find("layers"); l != doc->end()) ReadNames(*l, ctx);
    if (auto p = doc->find("ignoreCollisions"); p != doc->end()) ReadIgnoredPairs(*p, ctx);
}

}  // namespace engine
