/*
 * Writes the rows of the store's vehicle facts into their linked widgets. Each setter skips a
 * widget that is not linked, so a row may lack some parts.
 */
#include "game/shell/store/StatView.h"

#include <cctype>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/NumberText.h"
#include "game/runtime/ValueText.h"

ENGINE_REGISTER_COMPONENT(game::StatView, "StatView");
ENGINE_REGISTER_COMPONENT(game::StatViewVehicles, "StatViewVehicles");
ENGINE_REGISTER_COMPONENT(game::AdditionalFeatureVehicles, "AdditionalFeatureVehicles");

namespace game {

void StatView::SetIcon(const engine::SpritePtr& sprite) {
    if (engine::Image* i = icon.Get()) i->SetSprite(sprite);
}

void StatView::SetNameStat(const std::string& name) {
    std::string upper = name;
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (engine::Text* t = nameStat.Get()) t->SetText(upper);
}

void StatView::SetValue(float v) {
    if (engine::Text* t = value.Get()) t->SetText((v > 0.f ? "+" : "") + engine::FixedNumberText(v, 2));
}

void StatViewVehicles::SetValue(float v) {
    if (engine::Image* fill = fillImage.Get()) {
        // The maximum is read only here, so SetMaxAmount has to come before SetValue. A value of
        // 30 against 120 fills 0.25; against 0, the division gives infinity or NaN, which the next
        // line replaces.
        const float share = v / fillImageMaxValue;
        fill->SetFillAmount(std::isfinite(share) ? share : v > 0.f ? 1.f : 0.f);
    }
    if (engine::Text* t = value.Get()) t->SetText(GeneralText(v));
}

void AdditionalFeatureVehicles::SetImage(const engine::SpritePtr& sprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

void AdditionalFeatureVehicles::SetDescription(const std::string& text) {
    if (engine::Text* t = description.Get()) t->SetText(text);
}

}  // namespace game
