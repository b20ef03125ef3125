#pragma once
// Fades the objects that hide the hero from the camera: an occluder seen by the camera
// collision fades toward TransparencyMax, and back to its former alpha 0.1 s after it last
// occluded. The alpha lives on the object's shared material, so every object using that
// material fades with it; the alpha from before any fade is kept per material.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class SceneObject;
}

namespace game {

class TransparencyManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "TransparencyManager";
    static constexpr float fadeoutTimerMax = 0.1f;

    // The live manager; else one is created under the camera root.
    static TransparencyManager& Instance();

    float TransparencyMax = 0.5f;
    float TransparencyFadeOut = 0.2f;
    float TransparencyFadeIn = 0.1f;
    float fadeVelocity = 0.f;

    struct TransObject {
        float originalAlpha = 1.f;
        bool fadeIn = true;
        float fadeoutTimer = 0.f;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnAppQuit() override;

    // Marks obj as occluding now.
    void UpdateObject(engine::SceneObject& obj);
    // Advances every fade by dt seconds.
    void Step(float dt);
    // The alpha of the shared material of the object's mesh renderer; 1 without one.
    static float GetAlpha(const engine::SceneObject& obj);
    static void SetAlpha(const engine::SceneObject& obj, float alpha);

    // The entry of obj, or none.
    const TransObject* Find(const engine::SceneObject& obj) const;
    bool Empty() const { return objects.empty(); }

private:
    struct Entry {
        engine::Ref<engine::SceneObject> object;
        engine::MaterialPtr material;  // the one faded, kept to restore it when the object goes
        TransObject state;
    };
    static engine::MaterialPtr MaterialOf(const engine::SceneObject& obj);
    static void SetMaterialAlpha(engine::Material& material, float alpha);

    std::vector<Entry> objects;
    static engine::Ref<TransparencyManager> instance;
};

}  // namespace game
