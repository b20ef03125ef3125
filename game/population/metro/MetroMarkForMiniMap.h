#pragma once
// A metro station's mark on the map: tapped on the map while the station panel is open it
// chooses its station as the terminus, and tapped again rides there. The panel colours it:
// yellow for the station the hero is at, green for the chosen one, white for the others.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/shell/map/MarkForMiniMap.h"

namespace game {

class Metro;

class MetroMarkForMiniMap : public MarkForMiniMap {
public:
    static constexpr engine::Color SelectedColor{0.f, 1.f, 0.f, 1.f};
    static constexpr engine::Color CurrentColor{2.f, 0.92156863f, 0.015686275f, 2.f};

    engine::Ref<Metro> MainMetro;

    // The base icon, with a thin box twice its size and a mark button on it, for map taps.
    void DrawIcon() override;
    // Chooses the station, or rides to it when it is chosen already; only while the station
    // panel is open.
    void MarckOnClick() override;

    void Select() { SetIconColor(SelectedColor); }
    void SetCurrent() { SetIconColor(CurrentColor); }
    void DisableSelected() { SetIconColor(engine::Color::white); }
    // The mark's own picture (whatever `sprite` is) at the panel's normal size, white.
    void SetNormalSprite(const engine::SpritePtr& sprite);
    void SetMetroSprite(const engine::SpritePtr& sprite);
    engine::Color IconColor() const;
    // The icon's colour moved the fraction `t` of the way to `color`.
    void SetIconColorTowards(const engine::Color& color, float t) {
        SetIconColor(engine::Color::Lerp(IconColor(), color, t));
    }

    template <class V>
    static void DescribeFields(V& v) {
        MarkForMiniMap::DescribeFields(v);
        v.Field("MainMetro", &MetroMarkForMiniMap::MainMetro);
        v.Method("MarckOnClick", &MetroMarkForMiniMap::MarckOnClick);
    }

private:
    void SetIconColor(const engine::Color& color);
};

}  // namespace game
