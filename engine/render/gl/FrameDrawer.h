#pragma once
// Draws a frame's draw list with OpenGL 3.3 (core) into the bound framebuffer. It needs a
// current context (a window's or an off-screen one) for its whole life. Each mesh gets its
// vertex and index buffers when first drawn; they are made again only when the mesh changes
// (its revision) and freed once the mesh is gone. Only what changes per frame (lines,
// particles, the interface) is uploaded per frame.

#include <cstdint>
#include <memory>

namespace engine {

struct DrawList;
class FontAtlas;

class FrameDrawer {
public:
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // The font whose bitmap texts sample (uploaded once); nullptr draws no text.
    void SetFont(const FontAtlas* font);
    void Draw(const DrawList& list);

    // How many times mesh buffers were made, and how many meshes hold buffers now.
    uint64_t MeshUploads() const;
    size_t CachedMeshes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
