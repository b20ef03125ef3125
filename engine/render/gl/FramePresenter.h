#pragma once
// Turns the world into a picture each frame: gathers the draw list, draws it into a frame of
// the screen's size (Screen::Width() by Screen::Height(); a change of size makes the frame
// again) and, for a window, copies it onto the window. While a presenter lives, screen
// captures read its last frame (see ScreenCapture.h). It needs a current OpenGL 3.3 context,
// a window's or an off-screen one, for its whole life.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class World;
struct DrawList;
class FrameDrawer;

class FramePresenter {
public:
    FramePresenter();
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Draws what the world's cameras and canvases show.
    void Render(World& world);
    // Copies the last frame onto the current context's own framebuffer, `width` by `height`.
    void ShowOnWindow(int width, int height);
    // The last frame as RGBA bytes, top row first; false before the first frame.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;

    const DrawList& LastDrawList() const;
    FrameDrawer& Drawer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
