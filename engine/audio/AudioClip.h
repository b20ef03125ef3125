#pragma once
// A sound as the game sees it: a name and a length. No samples are kept; playback is a clock.
// Clips come from content/Audio/<name>.json ({ "length": 2.5 }) or are declared in a field
// itself ({ "name": "Boom", "length": 1.2 }).

#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.f;  // seconds at pitch 1

    // content/Audio/<name>.json; nullptr (logged) when missing or broken.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& name);
    // The clip form of a file or field; logs through `ctx`.
    static std::shared_ptr<AudioClip> Read(const Json& j, std::string name, LoadContext& ctx);
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

// A clip field is the clip's content name (loaded once per world and shared), an inline clip
// object, or null.
template <>
struct FieldCodec<AudioClipHandle> : NoRemap {
    static bool Read(const Json& j, AudioClipHandle& out, LoadContext& ctx);
    static Json Write(const AudioClipHandle& v);
};

}  // namespace engine
