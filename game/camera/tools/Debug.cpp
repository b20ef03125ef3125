/*
 * Offers null-tolerant helpers that switch, locate and destroy scene objects, plus logging,
 * assertions and simple text formatting. The helpers keep no state and act directly on the engine.
 */
#include "game/camera/tools/Debug.h"

#include <csignal>
#include <fstream>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

namespace {
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // On Linux this field holds the process id of an attached tracer, or 0 for none. The label
        // is 10 characters long, and stoi skips the whitespace after it. Where the file cannot be
        // opened, the loop never runs and the answer is false.
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}
}  // namespace

void Debug::SetActive(engine::SceneObject* obj, bool status) {
    if (obj) obj->SetActive(status);
}

bool Debug::IsActive(const engine::SceneObject* obj) { return obj && obj->ActiveSelf(); }

void Debug::SetActiveRecursively(engine::SceneObject* obj, bool status) {
    if (!obj) return;
    // Copied: switching a child may run hooks that change the tree.
    const std::vector<engine::Transform*> children = obj->GetTransform().Children();
    // Descendants are switched before their parent, deepest first.
    for (engine::Transform* child : children) SetActiveRecursively(&child->Owner(), status);
    obj->SetActive(status);
}

void Debug::EnableCollider(engine::SceneObject* obj, bool status) {
    if (!obj) return;
    // Passing true includes colliders on inactive objects, so they already have the new setting
    // when activated later.
    for (auto* c : obj->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(status);
}

void Debug::SetVisible(engine::SceneObject* obj, bool status, bool includeInactive) {
    if (!obj) return;
    for (auto* r : obj->GetComponentsInChildren<engine::MeshRenderer>(includeInactive)) r->SetEnabled(status);
    for (auto* r : obj->GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive)) r->SetEnabled(status);
}

engine::Vec3 Debug::GetCentroid(const engine::SceneObject* obj) {
    if (!obj) return engine::Vec3(0.0f);
    const auto meshes = obj->GetComponentsInChildren<engine::MeshRenderer>();
    if (!meshes.empty()) {
        engine::Vec3 sum(0.0f);
        for (const auto* r : meshes) sum += r->WorldBounds().center;
        // A plain average in which size carries no weight: centres at x = 0 and x = 4 give 2.
        return sum / float(meshes.size());
    }
    // Reached only without mesh renderers; the first skinned one found decides, and failing that
    // the object's own position is used.
    if (const auto* skinned = obj->GetComponentInChildren<engine::SkinnedMeshRenderer>())
        return skinned->WorldBounds().center;
    return obj->GetTransform().Position();
}

void Debug::Destroy(engine::Object* obj, bool allowDestroyingAssets) {
    (void)allowDestroyingAssets;
    if (!obj) return;
    if (auto* world = engine::World::CurrentOrNull()) world->Destroy(obj);
}

void Debug::Assert(bool condition, std::string_view message) {
    if (condition) return;
    engine::Log::Error("Assert! " + std::string(message));
    // Without a debugger, SIGTRAP would by default end the process, so a failed assertion is then
    // only logged.
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

void Debug::Log(std::string_view text) { engine::Log::Info(text); }

// Replaces numbered placeholders such as {0} in a single pass. Inserted values are not scanned
// again, so braces inside them stay as they are.
std::string Debug::Format(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i);
            // Requires at least one character between the braces, so {} is copied unchanged.
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = true;
                size_t index = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9') numeric = false;
                    else index = index * 10 + size_t(c - '0');
                }
                // An index without a value stays as text: with the single value a, "{0} {1}"
                // becomes "a {1}".
                if (numeric && index < values.size()) {
                    out += values[index];
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        // An unmatched brace is copied alone and scanning resumes right after it, so "{{0}" with
        // the value a gives "{a".
        out += format[i];
    }
    return out;
}

}  // namespace game
