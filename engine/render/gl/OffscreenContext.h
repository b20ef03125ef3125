#pragma once
// An OpenGL 3.3 context with no window, for drawing frames that are only read back (tests,
// frames written to files). It needs no display: it asks EGL for a surfaceless device (Mesa's
// software rasteriser where there is no graphics card). The context is current on the thread
// that made it, for as long as it lives.

#include <memory>
#include <string>

namespace engine {

class OffscreenContext {
public:
    // nullptr, with the reason in `error`, when no such context can be had.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current on the calling thread again.
    bool MakeCurrent();

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
