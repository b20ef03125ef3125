#pragma once
// Material effects on interface graphics: the base gives its graphic a material of its own,
// of the effect's shader, carrying over the pixel snapping, colour and texture placement of
// the material it had, and lets the effect write its properties every frame; switched off, the
// graphic goes back to the default material. UIColorShine sweeps a shine across the graphic,
// and ShineAnimation moves the shine along a curve.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Curve.h"

namespace engine {
class Graphic;
}

namespace game {

class UISpriteColorBase : public engine::Component {
public:
    engine::Ref<engine::Graphic> uispriteRenderer;
    // The effect's shader, by name.
    std::string m_Shader;

    virtual void Initialize() {}
    virtual void UpdateShader() = 0;
    // The effect's name in its log lines.
    virtual const char* TypeName() const = 0;

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("uispriteRenderer", &UISpriteColorBase::uispriteRenderer);
        v.Field("m_Shader", &UISpriteColorBase::m_Shader);
    }

private:
    bool CreateMaterial();
};

class UIColorShine : public UISpriteColorBase {
public:
    std::string m_LocationPropertyName = "_ShineLocation";
    std::string m_ShineWidthPropertyName = "_ShineWidth";
    std::string m_EmissionPropertyName = "_EmissionGain";
    int m_LocationPropertyId = -1;
    int m_ShineWidthPropertyId = -1;
    int m_EmissionPropertyId = -1;
    float shinePositon = 0.f;
    float shineWidth = 0.01f;
    float shineEmission = 0.3f;

    void Initialize() override;
    void UpdateShader() override;
    const char* TypeName() const override { return "UIColorShine"; }

    template <class V>
    static void DescribeFields(V& v) {
        UISpriteColorBase::DescribeFields(v);
        v.Field("m_LocationPropertyName", &UIColorShine::m_LocationPropertyName);
        v.Field("m_ShineWidthPropertyName", &UIColorShine::m_ShineWidthPropertyName);
        v.Field("m_EmissionPropertyName", &UIColorShine::m_EmissionPropertyName);
        v.Field("shinePositon", &UIColorShine::shinePositon);
        v.Field("shineWidth", &UIColorShine::shineWidth);
        v.Field("shineEmission", &UIColorShine::shineEmission);
    }
};

class ShineAnimation : public engine::Component {
public:
    // The shine's position by time along the animation.
    engine::Curve animCurve;
    float speed = 1.f;
    float t = 0.f;
    engine::Ref<UIColorShine> m_UIColorShine;

    void OnEnable() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("animCurve", &ShineAnimation::animCurve);
        v.Field("speed", &ShineAnimation::speed);
        v.Field("m_UIColorShine", &ShineAnimation::m_UIColorShine);
    }
};

}  // namespace game
