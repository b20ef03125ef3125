/*
 * Obtains an OpenGL 3.3 core context through EGL and makes it current without any surface.
 * Create() goes through display, API, config, context and activation in that order, and a failing
 * step releases what was made so far and reports the reason. An object therefore exists only with
 * a working display and context, which the destructor and MakeCurrent() rely on.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace engine {

namespace {
std::string Hex(EGLint code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", unsigned(code));
    return text;
}

// Tries the surfaceless platform first and then the default display. Whatever it returns is
// already initialised, or is EGL_NO_DISPLAY.
EGLDisplay OpenDisplay() {
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (platformDisplay) {
        EGLDisplay d = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display (install Mesa's EGL and GL drivers: libegl-mesa0, libgl1-mesa-dri)";
        return nullptr;
    }
    // EGL creates OpenGL ES contexts unless told otherwise, so this must come before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL offers no desktop OpenGL";
        eglTerminate(display);
        return nullptr;
    }
    // No surface type is named, so EGL looks for configs that can draw to windows, and a
    // surfaceless display may have none. The context is then requested with a null config.
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(display, configWanted, &config, 1, &configs);
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION,
                                    3,
                                    EGL_CONTEXT_MINOR_VERSION,
                                    3,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                    EGL_NONE};
    EGLContext context = eglCreateContext(display, configs > 0 ? config : EGLConfig(nullptr), EGL_NO_CONTEXT,
                                          contextWanted);
    if (context == EGL_NO_CONTEXT) {
        // The error code is read before eglTerminate, because each EGL call replaces the stored
        // one.
        error = "no OpenGL 3.3 context (EGL error " + Hex(eglGetError()) + ")";
        eglTerminate(display);
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "the OpenGL context cannot be made current without a surface (EGL error " + Hex(eglGetError()) + ")";
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->display_ = display;
    out->context_ = context;
    return out;
}

OffscreenContext::~OffscreenContext() {
    // A context that is still current would only be marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised for the rest of the process: the next context reuses the
    // loaded driver, which frees what it holds at exit.
}

bool OffscreenContext::MakeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine
