/*
 * Turns JSON into clip objects, from a content file or a value inside a field. The field codec
 * takes null, an inline object or a name; names go through the world's audio system so its cached
 * clip is shared, or straight to the file when no system exists. File and inline forms both end in
 * the same parser.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

// Problems are reported through ctx but never give a null result: a bad entry keeps its default
// and the rest is still read.
std::shared_ptr<AudioClip> AudioClip::Read(const Json& j, std::string name, LoadContext& ctx) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (!j.is_object()) {
        ctx.Error("a clip must be an object, found " + JsonKindName(j));
        return clip;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        if (it.key() == "length") {
            float length = 0.f;
            if (ReadField(*it, length, ctx)) {
                // An infinite length would never be reached by playback, and NaN fails the first
                // comparison.
                if (length >= 0 && std::isfinite(length)) clip->length = length;
                else ctx.Error("a clip's length must be 0 or more");
            }
        } else if (it.key() == "name") {
            // Replaces the name passed in by the caller.
            ReadField(*it, clip->name, ctx);
        } else {
            ctx.Error("unknown clip entry");
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& name) {
    if (!IsContentName(name)) {
        Log::Error("Audio clip name \"" + name + "\" is not a content path");
        return nullptr;
    }
    const std::string path = Files::DataPath() + "/Audio/" + name + ".json";
    if (!Files::Exists(path)) {
        Log::Error("Audio clip \"" + name + "\" not found (" + path + ")");
        return nullptr;
    }
    auto doc = ReadContentJson(path);
    if (!doc) return nullptr;
    LoadContext ctx;
    ctx.file = path;
    return Read(*doc, name, ctx);
}

bool FieldCodec<AudioClipHandle>::Read(const Json& j, AudioClipHandle& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // Inline clips bypass the system's cache, so each read builds its own object.
    if (j.is_object()) {
        out = AudioClip::Read(j, j.value("name", std::string("inline clip")), ctx);
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected a clip name or object, found " + JsonKindName(j));
        return false;
    }
    World* w = World::CurrentOrNull();
    AudioSystem* sys = w ? w->GetSystem<AudioSystem>() : nullptr;
    AudioClipHandle c = sys ? sys->Clip(j.get<std::string>()) : AudioClip::LoadFile(j.get<std::string>());
    // On failure the caller's handle keeps its old value.
    if (!c) {
        ctx.Error("no audio clip \"" + j.get<std::string>() + "\"");
        return false;
    }
    out = std::move(c);
    return true;
}

// A clip that was read by name is also written as an inline object, which Read accepts.
Json FieldCodec<AudioClipHandle>::Write(const AudioClipHandle& v) {
    if (!v) return nullptr;
    return Json{{"name", v->name}, {"length", v->length}};
}

}  // namespace engine
