/*
 * Keeps the process's pictures by name and reads their sizes from the data folder when first
 * asked. Get loads the definitions if none are loaded or the data path has changed, then searches
 * them in order. Loading starts from an empty set, so pictures added earlier do not outlast it.
 */
#include "engine/render/Sprite.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/LoadContext.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

SpriteLibrary& Sprites() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    loaded_ = false;
}

void SpriteLibrary::Add(Sprite sprite) {
    // Replaces a picture of the same name, keeping names unique. Holders of the old pointer keep
    // the old picture.
    std::erase_if(sprites_, [&](const SpritePtr& s) { return s->name == sprite.name; });
    sprites_.push_back(std::make_shared<const Sprite>(std::move(sprite)));
}

SpritePtr SpriteLibrary::Get(std::string_view name) {
    if (!loaded_ || loadedFrom_ != Files::DataPath()) LoadDefinitions();
    for (const auto& s : sprites_)
        if (s->name == name) return s;
    Log::Warning("Picture \"" + std::string(name) + "\" has no size in Sprites.json; its size is 0");
    // Storing the empty picture makes later requests find it, so the warning is not repeated. Add
    // appends, so back() is the new one.
    Add(Sprite{std::string(name)});
    return sprites_.back();
}

void SpriteLibrary::LoadDefinitions() {
    sprites_.clear();
    // Set before reading, so a missing or unreadable file is not tried again on every Get.
    loaded_ = true;
    loadedFrom_ = Files::DataPath();
    const std::string path = loadedFrom_ + "/Sprites.json";
    if (!Files::Exists(path)) return;
    const std::optional<Json> doc = ReadContentJson(path);
    if (!doc) return;
    const Json& root = *doc;
    LoadContext ctx;
    ctx.file = path;
    if (!root.is_object()) {
        ctx.Error("expected an object of picture sizes");
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        Sprite sprite{it.key()};
        const Json& d = it.value();
        if (d.is_object()) {
            for (auto f = d.begin(); f != d.end(); ++f) {
                LoadContext::Scope fs(ctx, f.key());
                if (f.key() == "size")
                    ReadField(f.value(), sprite.size, ctx);
                else if (f.key() == "pixelsPerUnit")
                    ReadField(f.value(), sprite.pixelsPerUnit, ctx);
                else
                    ctx.Error("unknown member");
            }
        } else {
            ReadField(d, sprite.size, ctx);
        }
        // Layout divides by this value, as PictureRenderer::LocalBounds does, so zero must not get
        // through.
        if (sprite.pixelsPerUnit <= 0) {
            ctx.Error("pixelsPerUnit must be above 0; using 100");
            sprite.pixelsPerUnit = 100.f;
        }
        Add(std::move(sprite));
    }
}

}  // namespace engine
