// The cost of drawing a frame of 2,000 cube renderers through the engine (gathering the draw
// list from the scene, sorting, drawing) beside the same 2,000 draw calls issued directly with
// one shader, one buffer and a uniform change per cube. Both draw into a 128 x 96 frame of the
// same off-screen context and wait for the frame, so the ratio of the two is the layer's
// overhead. Run: ./build/bench_frame_drawing

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/render/gl/FramePresenter.h"
#include "engine/render/gl/GL.h"

namespace {

constexpr int kCubes = 2000;
constexpr int kWidth = 128, kHeight = 96;

// Where cube i stands: a 50 x 40 grid in front of a camera at the origin.
glm::vec3 CubePlace(int i) { return {float(i % 50) * 1.5f - 37.f, float(i / 50) * 1.5f - 30.f, 60.f}; }

// The draw list is timed on a world that stands still: the world is stepped once before the loop
// and then only the presenter runs, so hooks and physics stay out of the figure.
void BM_EngineFrame(benchmark::State& state) {
    if (!BenchContext()) return state.SkipWithError("no off-screen OpenGL");
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath("/nonexistent-city-bench");
    // The screen size is shared device state, so both benchmarks set it for themselves and neither
    // depends on which of them ran first.
    engine::Device().screenWidth = kWidth;
    engine::Device().screenHeight = kHeight;
    engine::World world;
    world.CreateObject("Camera").AddComponent<engine::Camera>()->ClearFlags = engine::CameraClear::SolidColor;
    // With 50 cubes a row the grid runs from (-37, -30) for cube 0 to (36.5, 28.5) for cube 1999,
    // all at z = 60.
    for (int i = 0; i < kCubes; ++i)
        engine::CreatePrimitive(world, engine::PrimitiveType::Cube).GetTransform().SetPosition(CubePlace(i));
    engine::FramePresenter presenter;
    // One untimed frame lets the new objects start before anything is measured.
    world.Frame(1.f / 60.f);
    for (auto _ : state) {
        presenter.Render(world);
        // GL queues commands, so without this wait the loop would time little more than handing
        // them over.
        glFinish();
    }
    state.counters["draws"] = double(kCubes);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// Location 0 is the attribute slot the vertex array fills below, and the uniforms are found by
// these names, so a change here must be made there too.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

void BM_DirectDrawCalls(benchmark::State& state) {
    if (!BenchContext()) return state.SkipWithError("no off-screen OpenGL");
    // The same frame, camera and cube mesh.
    engine::Device().screenWidth = kWidth;
    engine::Device().screenHeight = kHeight;
    engine::World world;
    auto* camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    // Projection times view suits the column vectors of the shader. The camera never moves, so one
    // matrix computed up front serves each frame.
    const engine::Mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const engine::MeshPtr cube = engine::PrimitiveMesh(engine::PrimitiveType::Cube);

    GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // A shader attached to a program is only marked for deletion here; it goes when the
        // program is deleted at the end.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLuint vao = 0, buffers[2] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    // The vertex array records the attribute layout and the index buffer bound while it is
    // current, so binding it alone restores both in the loop.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube->Vertices().size_bytes()), cube->Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Positions are tightly packed, one Vec3 after another; the null pointer is offset 0 into the
    // bound buffer.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vec3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube->Triangles().size_bytes()), cube->Triangles().data(),
                 GL_STATIC_DRAW);
    // Renderbuffers are enough because nothing samples the picture afterwards. The framebuffer
    // stays bound through the loop, so the draws land in it.
    GLuint framebuffer = 0, renderbuffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    // Locations exist only once the program is linked; looking them up here keeps the name
    // searches out of the timing.
    const GLint uModel = glGetUniformLocation(program, "uModel");
    const GLint uViewProjection = glGetUniformLocation(program, "uViewProjection");
    const GLint uColor = glGetUniformLocation(program, "uColor");
    // This counts indices, not triangles, as glDrawElements expects.
    const auto indexCount = GLsizei(cube->Triangles().size());

    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.2f, 0.3f, 0.5f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program);
        glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glBindVertexArray(vao);
        for (int i = 0; i < kCubes; ++i) {
            const glm::mat4 model = glm::translate(glm::mat4(1.f), CubePlace(i));
            glUniformMatrix4fv(uModel, 1, GL_FALSE, &model[0][0]);
            // The colour is the same white for each cube, yet it is set again per draw, so that
            // its cost is counted as a per-object one.
            glUniform4f(uColor, 1.f, 1.f, 1.f, 1.f);
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    }
    state.counters["draws"] = double(kCubes);
    // The library may call this function several times while it settles the iteration count, and
    // the context outlives each call, so the objects are freed here.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}
BENCHMARK(BM_DirectDrawCalls)->Unit(benchmark::kMillisecond);

}  // namespace
