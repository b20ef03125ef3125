/*
 * Renders the world into an offscreen framebuffer and hands that picture on, either stretched onto
 * the window or read back as bytes. Render() has to run first: it creates or resizes the
 * framebuffer, collects the draw list and draws it, and until then the two output methods do
 * nothing. The presenter registers itself as the frame reader for its lifetime, so captures see
 * the latest rendered frame.
 */
#include "engine/render/gl/FramePresenter.h"

#include <algorithm>
#include <cstring>

#include "engine/input/Input.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/gl/FrameDrawer.h"
#include "engine/render/gl/GL.h"

namespace engine {

struct FramePresenter::Impl {
    std::unique_ptr<FontAtlas> font = FontAtlas::LoadDefault();
    FrameDrawer drawer;
    DrawList list;
    GLuint framebuffer = 0, color = 0, depth = 0;
    // Starting at 0 by 0 forces a Resize() on the first Render(), which asks for at least 1 by 1.
    int width = 0, height = 0;
    bool drawn = false;

    // Creates the GL objects on the first call and afterwards only gives them new storage, which
    // discards the old picture; Render() draws a new one straight after.
    void Resize(int w, int h) {
        if (!framebuffer) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        width = w;
        height = h;
    }

    ~Impl() {
        if (!framebuffer) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

FramePresenter::FramePresenter() : impl_(std::make_unique<Impl>()) {
    impl_->drawer.SetFont(impl_->font.get());
    // The reader captures this, so the destructor has to remove it before the presenter's data
    // goes away.
    SetFrameReader([this](std::vector<uint8_t>& rgba, int& w, int& h) { return ReadFrame(rgba, w, h); });
}

FramePresenter::~FramePresenter() { SetFrameReader(nullptr); }

void FramePresenter::Render(World& world) {
    Impl& d = *impl_;
    const int w = std::max(Screen::Width(), 1), h = std::max(Screen::Height(), 1);
    if (w != d.width || h != d.height) d.Resize(w, h);
    CollectDrawList(world, d.font.get(), d.list);
    glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
    d.drawer.Draw(d.list);
    d.drawn = true;
}

void FramePresenter::ShowOnWindow(int width, int height) {
    const Impl& d = *impl_;
    if (!d.drawn) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Scales the picture when the sizes differ. A blit obeys the scissor test, so it relies on
    // drawing having left that off.
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Puts the offscreen framebuffer back for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
}

bool FramePresenter::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    const Impl& d = *impl_;
    if (!d.drawn) return false;
    width = d.width;
    height = d.height;
    const size_t row = size_t(width) * 4;
    rgba.resize(row * size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
    // Rows must be packed without gaps to match the buffer's size: with an alignment of 8, a row
    // of 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The screen is opaque, whatever blending left in the frame's alpha.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // GL's rows run bottom to top.
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

const DrawList& FramePresenter::LastDrawList() const { return impl_->list; }
FrameDrawer& FramePresenter::Drawer() { return impl_->drawer; }

}  // namespace engine
