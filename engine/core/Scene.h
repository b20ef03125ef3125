#pragma once
// A loaded scene: a name, a build index and its root objects.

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
    const std::vector<SceneObject*>& Roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    bool unloading_ = false;
    std::vector<SceneObject*> roots_;
};

}  // namespace engine
