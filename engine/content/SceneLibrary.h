#pragma once
// Scenes by name from content/Scenes/<name>.json, in the build order of
// content/Scenes/BuildList.json. Loading is direct or in the background with held activation.
// Every world carries one, an engine system made before the others: SceneLibrary::Of(world).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Routine.h"

namespace engine {

class World;
class Scene;

enum class SceneLoadMode { Single = 0, Additive = 1 };

// Progress of a background load. Progress stops at 0.9 until activation is allowed.
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    bool Failed() const { return failed_; }
    const std::string& SceneName() const { return name_; }

private:
    friend class SceneLibrary;
    std::string name_;
    SceneLoadMode mode_ = SceneLoadMode::Single;
    float progress_ = 0.f;
    bool done_ = false;
    bool allowActivation_ = true;
    bool failed_ = false;
};

// co_await WaitForLoad(op) inside a routine: resumes once the background load is done.
inline WaitUntil WaitForLoad(std::shared_ptr<SceneLoadOperation> op) {
    return WaitUntil{[op] { return !op || op->IsDone(); }};
}

class SceneLibrary final : public EngineSystem {
public:
    explicit SceneLibrary(World& world) : world_(world) {}
    const char* SystemName() const override { return "scenes"; }
    // The world's library.
    static SceneLibrary& Of(World& world);


    // Scene names in build order (read from BuildList.json on first use).
    const std::vector<std::string>& BuildList();
    int BuildIndexOf(const std::string& name);
    std::string NameOfBuildIndex(int index);

    // Loads now; returns the scene, or nullptr (logged) when the file is missing or malformed.
    Scene* LoadNow(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    // Loads at the end of the current frame.
    void Load(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    // Loads over the next frames; activation waits for AllowSceneActivation.
    std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    bool Exists(const std::string& name) const;
    // Frames a background load takes to reach 0.9.
    int backgroundFrames = 10;

private:
    void Advance(std::shared_ptr<SceneLoadOperation> op);
    World& world_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
};

}  // namespace engine
