#pragma once
// What one frame draws, gathered from the scene as plain data, so that the drawing back end
// only issues calls and the choice of what shows, in which order and colour, can be tested
// without a screen.
//
// For each enabled camera, in increasing depth: its view, projection and pixel rectangle, its
// clear, the mesh renderers (and skinned meshes, in their bind pose) it sees with their
// materials' colours, opaque ones first (near to far) and then transparent ones far to near;
// lines, trails, particles and pictures as coloured, camera-facing triangles. Then what the
// screen overlays hand over (the interface's canvases, ui/InterfaceDrawing.h), as coloured or
// font-textured quads in screen pixels (origin bottom-left), in drawing order, each with the
// clip rectangle of the masks above it. The drawables come from the world's DrawRegistry, in
// the order they came on.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class World;
class FontAtlas;

struct MeshDraw {
    MeshPtr mesh;
    Mat4 model{1.f};
    Color color = Color::white;
    float distance = 0.f;  // from the camera, along its forward axis
};

struct EffectVertex {
    Vec3 position{0.f};
    Color color = Color::white;
};

struct CameraPass {
    Mat4 view{1.f}, projection{1.f};
    Rect pixels;  // the viewport on the screen
    CameraClear clear = CameraClear::Skybox;
    Color background;
    std::vector<MeshDraw> opaque;       // near to far
    std::vector<MeshDraw> transparent;  // far to near
    std::vector<EffectVertex> effects;  // triangles, blended, unlit
};

// Which texture an interface quad samples.
enum class QuadTexture : uint8_t { None = 0, Font = 1 };

struct InterfaceQuad {
    Vec2 corners[4];  // screen pixels: bottom-left, top-left, top-right, bottom-right
    Vec2 uv[4];
    Color color = Color::white;
    Rect clip;  // screen pixels; only what falls inside shows
    QuadTexture texture = QuadTexture::None;
};

struct SceneLight {
    Vec3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
    Color color = Color::white;          // colour times intensity
    Color ambient{0.35f, 0.35f, 0.38f, 1.f};
};

struct DrawList {
    int width = 0, height = 0;  // the screen in pixels
    SceneLight light;
    // Only the first `passCount` passes are this frame's; the rest keep their buffers.
    std::vector<CameraPass> passes;
    int passCount = 0;
    std::vector<InterfaceQuad> interface;
    uint64_t meshCount = 0;  // mesh draws over all passes

    void Clear();
};

// A material draws blended when its shader says "Transparent" or "Fade", its queue is the
// transparent one (3000 and above) or its colour is not fully opaque.
bool DrawsTransparent(const Material& material);

// Fills `out` with what the world's cameras and overlays show on the screen (Screen::Width()
// by Screen::Height(), which the window or the off-screen frame sets).
// `font` lays out texts (none: texts are left out). Buffers are reused from the last call.
void CollectDrawList(World& world, const FontAtlas* font, DrawList& out);

}  // namespace engine
