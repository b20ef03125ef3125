/*
 * Draws a collected frame with two shader programs, one for the lit 3D scene and one for flat
 * quads in pixel coordinates. Draw() runs each camera pass in turn (clear, sky, opaque meshes,
 * effects, transparent meshes) and then lays the interface over the whole frame. Meshes go through
 * a cache keyed by address and checked by revision, while effects, sky and quads go through stream
 * buffers that skip unchanged data. GL state carries over from one step to the next, so each step
 * sets what it needs and hands back the scissor test off and depth writes on, which the next clear
 * relies on.
 */
#include "engine/render/gl/FrameDrawer.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/gl/GL.h"

namespace engine {

namespace {

// The attribute locations 0, 1 and 2 are fixed here and repeated as plain numbers where the vertex
// arrays are set up, so both must change together.
constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// A normal of zero length means unlit, which also keeps normalize() from dividing by zero.
// uLightDirection points the way the light travels, hence the minus sign, and it has to be of unit
// length because it is not normalised here. With ambient 0.2, white light and a surface turned 60
// degrees away, the factor is 0.2 + 0.5 = 0.7. Light leaves alpha alone.
constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uLit == 0 || dot(vNormal, vNormal) < 1e-6) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on an 800 by 600 screen, (0, 0)
// becomes (-1, -1) and (400, 300) becomes (0, 0).
constexpr const char* kInterfaceVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uCoverage at 1 the texture's red channel becomes the alpha of a white texel, so a
// one-channel font bitmap takes its colour from the vertex.
constexpr const char* kInterfaceFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
}
)";

// Returns the shader even when compiling fails. Linking with it then fails as well, so the log
// shows both messages, each cut to 1023 characters.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Log::Error(std::string("Drawing: a shader does not compile: ") + text);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex), f = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program, so nothing
    // else has to keep these names.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::Error(std::string("Drawing: a shader program does not link: ") + text);
    }
    return program;
}

// The GL copy of one mesh. The weak pointer lets the mesh die while its buffers are still cached,
// and vao == 0 means that no buffers exist yet.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint32_t revision = 0;
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// Eight tightly packed floats, shared by the sky and the interface; the attribute offsets in
// Impl's constructor follow this order.
struct InterfaceVertex {
    float x, y, u, v, r, g, b, a;
};

// A dynamic buffer with its vertex layout, refilled only when its contents change.
struct StreamBuffer {
    GLuint vao = 0, buffer = 0;
    // The bytes of the last upload, kept in main memory to compare against.
    std::vector<unsigned char> last;

    template <class V>
    void Upload(const std::vector<V>& data) {
        // Compares raw bytes, so any padding inside V could at worst cause an extra upload. The
        // buffer is left bound either way. Empty data on a fresh buffer returns before any storage
        // exists, which suits the callers because they draw only when they have vertices.
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        const size_t size = data.size() * sizeof(V);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (size == last.size() && std::equal(bytes, bytes + size, last.begin())) return;
        last.assign(bytes, bytes + size);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), bytes, GL_STREAM_DRAW);
    }
};

}  // namespace

// Owns all GL objects of the drawer, so it must be built and destroyed with the context current.
struct FrameDrawer::Impl {
    GLuint scene = 0, ui = 0;
    // GL ignores a uniform set at location -1, so a uniform that the linker dropped needs no
    // special case.
    GLint uModel = -1, uViewProjection = -1, uNormalMatrix = -1, uColor = -1, uLightDirection = -1,
          uLightColor = -1, uAmbient = -1, uLit = -1, uScreen = -1, uCoverage = -1, uTexture = -1;
    GLuint white = 0, font = 0;
    StreamBuffer effects, quads, sky;
    // Kept between frames so that their capacity is reused.
    std::vector<InterfaceVertex> skyVertices;
    std::vector<InterfaceVertex> quadVertices;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    // uploads counts mesh uploads and leaves out the stream buffers; frames counts Draw() calls
    // and paces the cache sweep.
    uint64_t uploads = 0, frames = 0;

    Impl() {
        scene = Link(kSceneVertex, kSceneFragment);
        ui = Link(kInterfaceVertex, kInterfaceFragment);
        uModel = glGetUniformLocation(scene, "uModel");
        uViewProjection = glGetUniformLocation(scene, "uViewProjection");
        uNormalMatrix = glGetUniformLocation(scene, "uNormalMatrix");
        uColor = glGetUniformLocation(scene, "uColor");
        uLightDirection = glGetUniformLocation(scene, "uLightDirection");
        uLightColor = glGetUniformLocation(scene, "uLightColor");
        uAmbient = glGetUniformLocation(scene, "uAmbient");
        uLit = glGetUniformLocation(scene, "uLit");
        uScreen = glGetUniformLocation(ui, "uScreen");
        uCoverage = glGetUniformLocation(ui, "uCoverage");
        uTexture = glGetUniformLocation(ui, "uTexture");

        // One white texel lets untextured quads and the sky use the same program as text: sampling
        // it multiplies the vertex colour by 1.
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // Effects: position and colour (no normal: drawn unlit).
        glGenVertexArrays(1, &effects.vao);
        glGenBuffers(1, &effects.buffer);
        glBindVertexArray(effects.vao);
        // glVertexAttribPointer records the buffer bound at that moment into the bound vertex
        // array, so both must be bound before the attributes are described.
        glBindBuffer(GL_ARRAY_BUFFER, effects.buffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), (void*)offsetof(EffectVertex, position));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), (void*)offsetof(EffectVertex, color));
        // Attribute 1 has no array here, so the shader reads this constant instead. The value
        // belongs to the context, not to the vertex array.
        glVertexAttrib3f(1, 0.f, 0.f, 0.f);

        for (StreamBuffer* b : {&quads, &sky}) {
            glGenVertexArrays(1, &b->vao);
            glGenBuffers(1, &b->buffer);
            glBindVertexArray(b->vao);
            glBindBuffer(GL_ARRAY_BUFFER, b->buffer);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex), (void*)offsetof(InterfaceVertex, x));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex), (void*)offsetof(InterfaceVertex, u));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex), (void*)offsetof(InterfaceVertex, r));
        }
        glBindVertexArray(0);
    }

    ~Impl() {
        for (auto& [_, m] : meshes) Free(m);
        const GLuint vaos[] = {effects.vao, quads.vao, sky.vao}, buffers[] = {effects.buffer, quads.buffer, sky.buffer};
        glDeleteVertexArrays(3, vaos);
        glDeleteBuffers(3, buffers);
        glDeleteTextures(1, &white);
        if (font) glDeleteTextures(1, &font);
        glDeleteProgram(scene);
        glDeleteProgram(ui);
    }

    // Resetting the entry puts vao back to 0, so the names cannot be deleted twice and a later
    // Buffers() call would generate new ones.
    static void Free(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        m = GpuMesh{};
    }

    // Rebuilds the whole GL copy of a mesh, reusing its buffer names if it has them. Each vertex
    // becomes ten floats: position, normal, colour. A vertex without a normal gets zero, which the
    // fragment shader draws unlit, and one without a colour gets white.
    void Upload(const MeshPtr& mesh, GpuMesh& gpu) {
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vertices);
            glGenBuffers(1, &gpu.indices);
        }
        gpu.source = mesh;
        gpu.revision = mesh->Revision();
        const auto positions = mesh->Vertices();
        const auto normals = mesh->Normals();
        const auto colors = mesh->Colors();
        std::vector<float> data;
        data.reserve(positions.size() * 10);
        for (size_t i = 0; i < positions.size(); ++i) {
            const Vec3 n = i < normals.size() ? normals[i] : Vec3(0.f);
            const Color c = i < colors.size() ? colors[i] : Color::white;
            data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        }
        // Triangles naming vertices that a later vertex change removed are left out.
        std::vector<uint32_t> indices;
        const auto tris = mesh->Triangles();
        indices.reserve(tris.size());
        // With 4 vertices, the triangle (1, 2, 3) stays and (2, 3, 4) is dropped. A mesh left with
        // no triangles has an indexCount of 0 and is skipped when drawing.
        const auto count = int32_t(positions.size());
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            if (tris[t] < count && tris[t + 1] < count && tris[t + 2] < count)
                indices.insert(indices.end(), {uint32_t(tris[t]), uint32_t(tris[t + 1]), uint32_t(tris[t + 2])});
        gpu.indexCount = GLsizei(indices.size());
        // The vertex array must be bound before the index buffer, because it remembers that
        // binding; DrawMeshes() later binds just the array.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        // 40 bytes per vertex, with the normal at byte 12 and the colour at byte 24, matching the
        // order in which the floats were appended above.
        const GLsizei stride = 10 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
        ++uploads;
    }

    // Returns the up-to-date GL copy, uploading on first use, on a new revision or when the
    // address has been reused. The reference survives later insertions into the map but not the
    // erasing of its entry, which is why the sweep runs after all drawing.
    const GpuMesh& Buffers(const MeshPtr& mesh) {
        GpuMesh& gpu = meshes[mesh.get()];
        // An expired source at this address is an earlier mesh that was freed.
        if (!gpu.vao || gpu.source.expired() || gpu.revision != mesh->Revision()) Upload(mesh, gpu);
        return gpu;
    }

    void DropFreedMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DrawMeshes(const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& d : draws) {
            const GpuMesh& gpu = Buffers(d.mesh);
            if (gpu.indexCount == 0) continue;
            const glm::mat3 linear(d.model);
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling: scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), where the model
            // matrix itself would give (2, 1, 0).
            const glm::mat3 normal = glm::transpose(glm::inverse(linear));
            // Clockwise triangles face the camera; a mirroring scale turns them around.
            glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
            glUniformMatrix4fv(uModel, 1, GL_FALSE, &d.model[0][0]);
            glUniformMatrix3fv(uNormalMatrix, 1, GL_FALSE, &normal[0][0]);
            glUniform4f(uColor, d.color.r, d.color.g, d.color.b, d.color.a);
            glBindVertexArray(gpu.vao);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }

    // Draws one camera's view into its own pixel rectangle. Later passes draw over earlier ones,
    // so the order of the list decides which camera is on top.
    void DrawPass(const CameraPass& pass, const SceneLight& light) {
        // Adding 0.5 before truncation rounds to the nearest pixel, so a width of 639.6 becomes
        // 640. A rectangle that rounds to nothing returns before any GL state changes.
        const GLint x = GLint(pass.pixels.x + 0.5f), y = GLint(pass.pixels.y + 0.5f);
        const GLsizei w = GLsizei(pass.pixels.width + 0.5f), h = GLsizei(pass.pixels.height + 0.5f);
        if (w <= 0 || h <= 0) return;
        glViewport(x, y, w, h);
        // glClear ignores the viewport but respects the scissor box, so this is what keeps one
        // camera's clear from wiping another's picture.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        // Clearing depth obeys the depth mask, so writes have to be on before the clears below.
        glDepthMask(GL_TRUE);
        if (pass.clear == CameraClear::Skybox || pass.clear == CameraClear::SolidColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (pass.clear == CameraClear::Skybox) DrawSky(pass.background, w, h);
        } else if (pass.clear == CameraClear::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // DrawSky() switches the depth test off and selects the other program, so both are set
        // here, after the clear.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(scene);
        const Mat4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3f(uLightDirection, light.direction.x, light.direction.y, light.direction.z);
        glUniform3f(uLightColor, light.color.r, light.color.g, light.color.b);
        glUniform3f(uAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
        glUniform1i(uLit, 1);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        DrawMeshes(pass.opaque);
        glDisable(GL_CULL_FACE);

        // Blended surfaces are tested against the opaque depth but do not write their own, so they
        // cannot hide each other. Their result depends on draw order: effects first, then
        // transparent meshes as listed.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (!pass.effects.empty()) {
            // Effect vertices are already in world space, so the model matrix is the identity.
            // These uniforms still hold the last opaque mesh's values and must be replaced.
            // Culling is off here, so both sides of an effect show.
            const Mat4 identity(1.f);
            const glm::mat3 normal(1.f);
            glUniform1i(uLit, 0);
            glUniformMatrix4fv(uModel, 1, GL_FALSE, &identity[0][0]);
            glUniformMatrix3fv(uNormalMatrix, 1, GL_FALSE, &normal[0][0]);
            glUniform4f(uColor, 1.f, 1.f, 1.f, 1.f);
            glBindVertexArray(effects.vao);
            effects.Upload(pass.effects);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(pass.effects.size()));
            // The transparent meshes that follow are lit again; they set their own matrices and
            // colour but not this flag.
            glUniform1i(uLit, 1);
        }
        glEnable(GL_CULL_FACE);
        DrawMeshes(pass.transparent);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
    }

    // The sky behind everything: the background colour overhead, paler towards the bottom of
    // the view, where the horizon lies.
    void DrawSky(const Color& overhead, GLsizei w, GLsizei h) {
        // Moves red and green 55% and blue 45% of the way to white: a red of 0.2 becomes 0.2 + 0.8
        // * 0.55 = 0.64, and a blue of 0.6 becomes 0.78.
        const Color low{overhead.r + (1.f - overhead.r) * 0.55f, overhead.g + (1.f - overhead.g) * 0.55f,
                        overhead.b + (1.f - overhead.b) * 0.45f, 1.f};
        auto v = [&](float x, float y, const Color& c) { return InterfaceVertex{x, y, 0.f, 0.f, c.r, c.g, c.b, 1.f}; };
        const float fw = float(w), fh = float(h);
        // Two triangles cover the viewport, with the low colour on the bottom corners and the
        // overhead colour on the top ones; interpolation makes the gradient. Coordinates start at
        // 0 because the viewport already sits at the camera's rectangle.
        skyVertices.assign({v(0, 0, low), v(fw, 0, low), v(fw, fh, overhead), v(0, 0, low), v(fw, fh, overhead), v(0, fh, overhead)});
        // With the depth test off GL writes no depth either, so the cleared depth stays and
        // everything drawn later lands in front of the sky.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(ui);
        glUniform2f(uScreen, fw, fh);
        glUniform1i(uTexture, 0);
        glUniform1i(uCoverage, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        glBindVertexArray(sky.vao);
        sky.Upload(skyVertices);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }

    // Turns every quad into six vertices, uploads them in one go and draws them in list order, so
    // later quads cover earlier ones.
    void DrawInterface(const DrawList& list) {
        if (list.interface.empty()) return;
        quadVertices.clear();
        for (const InterfaceQuad& q : list.interface) {
            auto v = [&](int i) {
                return InterfaceVertex{q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y,
                                       q.color.r,      q.color.g,      q.color.b, q.color.a};
            };
            // Splits the quad along the diagonal from corner 0 to corner 2, which needs the
            // corners in order around its edge.
            quadVertices.insert(quadVertices.end(), {v(0), v(1), v(2), v(0), v(2), v(3)});
        }
        glViewport(0, 0, list.width, list.height);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(ui);
        // The shader divides by this size, so an empty screen counts as 1 by 1.
        glUniform2f(uScreen, float(std::max(list.width, 1)), float(std::max(list.height, 1)));
        glUniform1i(uTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(quads.vao);
        quads.Upload(quadVertices);
        // One call per run of quads with the same texture and clip.
        size_t start = 0;
        while (start < list.interface.size()) {
            // Only neighbouring quads are joined, since sorting by texture would change what
            // covers what. Five quads with textures A A B B A and one clip make three calls,
            // starting at vertices 0, 12 and 24.
            const InterfaceQuad& first = list.interface[start];
            size_t end = start + 1;
            while (end < list.interface.size() && list.interface[end].texture == first.texture &&
                   SameRect(list.interface[end].clip, first.clip))
                ++end;
            // The texture and the coverage flag follow the same test, so the white texel is never
            // read as coverage.
            const bool text = first.texture == QuadTexture::Font && font;
            glBindTexture(GL_TEXTURE_2D, text ? font : white);
            glUniform1i(uCoverage, text ? 1 : 0);
            const Rect& c = first.clip;
            // GL rejects a negative scissor size, so it is clamped to 0, which hides the run. The
            // size is rounded to the nearest pixel while the corner is truncated.
            glScissor(GLint(c.x), GLint(c.y), GLsizei(std::max(c.width, 0.f) + 0.5f),
                      GLsizei(std::max(c.height, 0.f) + 0.5f));
            glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((end - start) * 6));
            start = end;
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
    }

    // Exact comparison is enough for grouping: clips that differ by a rounding error merely cost
    // another draw call.
    static bool SameRect(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

FrameDrawer::FrameDrawer() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
FrameDrawer::~FrameDrawer() = default;

// Replaces the font texture; the old one is deleted first, and null leaves none.
void FrameDrawer::SetFont(const FontAtlas* font) {
    if (impl_->font) glDeleteTextures(1, &impl_->font);
    impl_->font = 0;
    if (!font) return;
    glGenTextures(1, &impl_->font);
    glBindTexture(GL_TEXTURE_2D, impl_->font);
    // The bitmap has one byte per pixel, and GL by default expects rows padded to 4 bytes: a row 5
    // wide would be read as 8 and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->Width(), font->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font->Pixels().data());
    // GL's default minifying filter expects mipmaps, which are not made here, so it has to be
    // replaced for the texture to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void FrameDrawer::Draw(const DrawList& list) {
    Impl& d = *impl_;
    if (list.passCount == 0) {
        // No camera: the screen shows black, as an empty display does.
        glViewport(0, 0, list.width, list.height);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (int i = 0; i < list.passCount; ++i) d.DrawPass(list.passes[size_t(i)], list.light);
    d.DrawInterface(list);
    glBindVertexArray(0);
    // Looking through the whole cache each frame would be wasteful, so buffers of a freed mesh can
    // linger for up to 120 frames.
    if (++d.frames % 120 == 0) d.DropFreedMeshes();
}

uint64_t FrameDrawer::MeshUploads() const { return impl_->uploads; }
size_t FrameDrawer::CachedMeshes() const { return impl_->meshes.size(); }

}  // namespace engine
