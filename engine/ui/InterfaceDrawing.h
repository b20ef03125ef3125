#pragma once
// The interface's share of a frame's draw list: the canvases, kept as they are enabled and
// switched off, hand their images and texts to the draw list after the cameras' passes, root
// canvases by sorting order (equal orders in the order they came on), each element inside the
// clip rectangle of the masks above it. Quads are screen pixels, origin bottom-left.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawRegistry.h"

namespace engine {

class World;
class Canvas;

class InterfaceDrawing final : public EngineSystem, public ScreenOverlay {
public:
    explicit InterfaceDrawing(World& world);
    const char* SystemName() const override { return "interface drawing"; }
    void ComponentEnabledChanged(Component& c, bool enabled) override;
    void ComponentDestroyed(Component& c) override;
    bool Hears(const Component& c) const override;

    void AddOverlay(const FontAtlas* font, DrawList& out) override;

private:
    void Leave(const Component& c);

    std::vector<Canvas*> canvases_;  // enabled, root or not: a canvas may become a root later
    std::vector<Canvas*> roots_;     // scratch of each frame
};

}  // namespace engine
