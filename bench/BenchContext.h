#pragma once
// The off-screen OpenGL context the drawing benchmarks draw in, made once per program; null
// (with the reason printed) where there is none.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/gl/OffscreenContext.h"

inline engine::OffscreenContext* BenchContext() {
    static std::unique_ptr<engine::OffscreenContext> context = [] {
        std::string error;
        auto c = engine::OffscreenContext::Create(error);
        if (!c) std::fprintf(stderr, "no off-screen OpenGL: %s\n", error.c_str());
        return c;
    }();
    return context.get();
}
