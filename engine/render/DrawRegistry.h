#pragma once
// The world's drawables, kept as they come and go, so that a frame's draw list reads lists
// instead of walking every object: cameras, renderers, particle systems and lights join while
// they are enabled on active objects and leave when switched off or destroyed, in the order
// they joined. What draws over the screen after the cameras (the interface) hands its drawing
// over as an overlay.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/PointerSlots.h"

namespace engine {

class World;
class Component;
class Camera;
class Renderer;
class ParticleSystem;
class Light;
class FontAtlas;
struct DrawList;

// Which renderer a drawable is, found once when it joins.
enum class RendererKind : uint8_t { Mesh, Skinned, Line, Trail, Picture, Other };

struct DrawnRenderer {
    Renderer* renderer = nullptr;
    RendererKind kind = RendererKind::Other;
};

// Something drawn over the screen after the cameras' passes.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // Appends this frame's quads to `out.interface`; `font` lays out texts (none: no texts).
    virtual void AddOverlay(const FontAtlas* font, DrawList& out) = 0;
};

class DrawRegistry final : public EngineSystem {
public:
    explicit DrawRegistry(World&) {}
    const char* SystemName() const override { return "drawables"; }
    void ComponentEnabledChanged(Component& c, bool enabled) override;
    void ComponentDestroyed(Component& c) override;
    bool Hears(const Component& c) const override;

    static DrawRegistry* Of(World& world);

    // The live drawables in joining order.
    const std::vector<Camera*>& Cameras() { return cameras_.Items(); }
    const std::vector<DrawnRenderer>& Renderers() { return renderers_.Items(); }
    const std::vector<ParticleSystem*>& Particles() { return particles_.Items(); }
    const std::vector<Light*>& Lights() { return lights_.Items(); }

    // Overlays draw in the order they were added; one is added once.
    void AddOverlay(ScreenOverlay& overlay);
    void RemoveOverlay(ScreenOverlay& overlay);
    const std::vector<ScreenOverlay*>& Overlays() const { return overlays_; }

private:
    // A list whose members leave in constant time and keep their order: a leaving member
    // leaves a hole, and the holes close on the next read.
    template <class T>
    class JoinList {
    public:
        void Add(const Component* key, const T& item) {
            if (!slots_.Insert(key, items_.size())) return;
            items_.push_back(item);
            keys_.push_back(key);
        }
        void Remove(const Component* key) {
            const size_t* slot = slots_.Find(key);
            if (!slot) return;
            const size_t at = *slot;
            slots_.Erase(key);
            keys_[at] = nullptr;
            // The last one to join leaves at once, with the holes before it.
            while (!keys_.empty() && !keys_.back()) {
                keys_.pop_back();
                items_.pop_back();
            }
            holes_ = true;
        }
        const std::vector<T>& Items() {
            if (holes_) Close();
            return items_;
        }

    private:
        void Close() {
            size_t kept = 0;
            for (size_t i = 0; i < items_.size(); ++i) {
                if (!keys_[i]) continue;
                items_[kept] = items_[i];
                keys_[kept] = keys_[i];
                *slots_.Find(keys_[kept]) = kept;
                ++kept;
            }
            items_.resize(kept);
            keys_.resize(kept);
            holes_ = false;
        }

        std::vector<T> items_;
        std::vector<const Component*> keys_;  // nullptr: left
        PointerSlots slots_;
        bool holes_ = false;
    };

    void Leave(const Component& c);

    JoinList<Camera*> cameras_;
    JoinList<DrawnRenderer> renderers_;
    JoinList<ParticleSystem*> particles_;
    JoinList<Light*> lights_;
    std::vector<ScreenOverlay*> overlays_;
};

}  // namespace engine
