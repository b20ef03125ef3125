/*
 * Enabling finds the graphic, builds the effect's material and then lets the effect initialise;
 * each frame UpdateShader writes the current values into that material, and disabling drops it.
 * ShineAnimation stands apart from this chain: it only changes the position held by UIColorShine,
 * which passes it to the material in its own frame call.
 */
#include "game/shell/effects/UISpriteColorBase.h"

#include <memory>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(game::UIColorShine, "UIColorShine");
ENGINE_REGISTER_COMPONENT(game::ShineAnimation, "ShineAnimation");

namespace game {

namespace {
constexpr const char* kPixelSnap = "PIXELSNAP_ON";
constexpr const char* kBumpMap = "_BumpMap";
constexpr const char* kMainTex = "_MainTex";
}  // namespace

void UISpriteColorBase::OnEnable() {
    if (!uispriteRenderer.Get()) uispriteRenderer.Reset(GetComponent<engine::Graphic>());
    if (!uispriteRenderer.Get()) {
        engine::Log::Warning(std::string("'") + TypeName() + "' without UISpriteRenderer, disabled.");
        // Without a graphic there is nothing to draw on, so the component turns itself off and no
        // material is made.
        SetEnabled(false);
        return;
    }
    // Initialize runs only once the new material is in place, so an effect can count on it there.
    if (CreateMaterial()) Initialize();
}

// Returns false, with the component disabled and the graphic's material untouched, when the shader
// name is empty or the shader is not supported.
bool UISpriteColorBase::CreateMaterial() {
    engine::Graphic* graphic = uispriteRenderer.Get();
    if (m_Shader.empty()) {
        engine::Log::Warning(std::string("Failed to load 'Shader', ") + TypeName() + " disabled.");
        SetEnabled(false);
        return false;
    }
    if (!engine::Material::IsShaderSupported(m_Shader)) {
        engine::Log::Warning(std::string("Shader 'Shader' not supported, ") + TypeName() + " disabled.");
        SetEnabled(false);
        return false;
    }
    // The old material is read before the new one replaces it, since its settings are the source
    // for everything copied below.
    const engine::MaterialPtr current = graphic->GetMaterial();
    auto made = std::make_shared<engine::Material>("UISprite/" + Owner().Name(), m_Shader);
    if (current->IsKeywordEnabled(kPixelSnap)) {
        made->EnableKeyword(kPixelSnap);
        made->SetFloat("PixelSnap", 1.f);
    }
    made->SetColor("_Color", current->GetColor());
    made->SetTextureOffset(kMainTex, current->GetTextureOffset(kMainTex));
    made->SetTextureScale(kMainTex, current->GetTextureScale(kMainTex));
    if (current->IsKeywordEnabled(kBumpMap)) {
        made->SetTextureOffset(kBumpMap, current->GetTextureOffset(kBumpMap));
        made->SetTextureScale(kBumpMap, current->GetTextureScale(kBumpMap));
    }
    // The graphic now has a material made for it alone, so the effect's values do not reach other
    // graphics that shared the old one.
    graphic->material = std::move(made);
    return true;
}

void UISpriteColorBase::OnFrame() {
    if (!uispriteRenderer.Get()) uispriteRenderer.Reset(GetComponent<engine::Graphic>());
    engine::Graphic* graphic = uispriteRenderer.Get();
    // UpdateShader uses the graphic and its material without checking them; this test is what
    // guarantees both.
    if (graphic && graphic->material) UpdateShader();
}

void UISpriteColorBase::OnDisable() {
    engine::Graphic* graphic = uispriteRenderer.Get();
    // A material named UI/Default is left in place; any other is released from the graphic,
    // whoever assigned it.
    if (graphic && graphic->material && graphic->material->Name() != "UI/Default") graphic->material.reset();
}

// The ids are resolved here once per enabling, so a property name changed later has no effect
// until the component is enabled again.
void UIColorShine::Initialize() {
    m_LocationPropertyId = engine::Material::PropertyToID(m_LocationPropertyName);
    m_ShineWidthPropertyId = engine::Material::PropertyToID(m_ShineWidthPropertyName);
    m_EmissionPropertyId = engine::Material::PropertyToID(m_EmissionPropertyName);
}

void UIColorShine::UpdateShader() {
    engine::Material& m = *uispriteRenderer->material;
    m.SetFloat(engine::Material::PropertyName(m_LocationPropertyId), shinePositon);
    m.SetFloat(engine::Material::PropertyName(m_ShineWidthPropertyId), shineWidth);
    m.SetFloat(engine::Material::PropertyName(m_EmissionPropertyId), shineEmission);
}

void ShineAnimation::OnEnable() {
    // Every showing plays the curve from its beginning.
    t = 0.f;
    if (!m_UIColorShine.Get()) m_UIColorShine.Reset(GetComponent<UIColorShine>());
}

void ShineAnimation::OnFrame() {
    // Unscaled time keeps the shine moving while the game's time is slowed or stopped. At speed 2,
    // half a second moves t by 1. It is not wrapped here, so past the last key the curve decides
    // the value.
    t += speed * engine::Time::UnscaledDeltaTime();
    if (UIColorShine* shine = m_UIColorShine.Get()) shine->shinePositon = animCurve.Evaluate(t);
}

}  // namespace game
