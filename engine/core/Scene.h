#pragma once
// A loaded scene: a name, a build index and its root objects. A root that leaves (destroyed,
// parented, moved to another scene) leaves a hole that the next read of the roots closes, so
// taking one out costs the same however many the scene holds.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& Roots() const {
        if (holes_ > 0) Compact();
        return roots_;
    }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    bool unloading_ = false;
    void AddRoot(SceneObject& o);
    void RemoveRoot(SceneObject& o);
    void Compact() const;
    // In order; a removed root is nullptr until the next Compact.
    mutable std::vector<SceneObject*> roots_;
    mutable size_t holes_ = 0;
};

}  // namespace engine
