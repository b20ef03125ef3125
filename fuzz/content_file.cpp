// One text given to every content reader: as a scene (loaded and run for a frame), a
// template, an animator controller, a shared clip, an avatar, an audio clip, the mixer, the
// navigation areas, the materials and the pictures.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/SceneLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    const std::string_view text = fuzz::AsText(data, size);
    for (const char* file : {"Scenes/F.json", "Templates/F.json", "Animation/F.json", "Animation/Clips/F.json",
                             "Animation/Avatars/F.json", "Audio/F.json", "Audio/Mixer.json",
                             "Navigation/Areas.json", "Materials.json", "Sprites.json"}) {
        sandbox.Write(file, text);
    }
    engine::World& world = sandbox.NewWorld();  // reads the navigation areas
    if (auto* audio = world.GetSystem<engine::AudioSystem>()) audio->MixerGroup("Master", false);
    (void)engine::AnimatorController::LoadFile("F");
    (void)engine::Avatar::LoadFile("F");
    (void)engine::AudioClip::LoadFile("F");
    engine::Materials().Clear();
    (void)engine::Materials().Get("F");
    engine::Sprites().Clear();
    (void)engine::Sprites().Get("F");
    (void)engine::TemplateLibrary::Of(world).Find("F");
    if (engine::SceneLibrary::Of(world).LoadNow("F")) world.Frame(1.f / 30.f);
    return 0;
}
