#pragma once
// What the local ad network puts on the screen: a canvas over everything, kept across scene
// loads, with a plain strip for each shown view (the bottom banner, the medium rectangle) and,
// while a full-screen ad runs, a panel covering the game with the ad's title, its placement,
// the countdown and, once it has run out, the close button.

#include <map>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class World;
class SceneObject;
class Text;
class LocalAdNetwork;

class LocalAdScreen {
public:
    explicit LocalAdScreen(World& world);
    ~LocalAdScreen();

    // Brings the screen in line with the network's views and its shown ad.
    void Present(LocalAdNetwork& network);

    // The full-screen panel and its close button (none until first needed).
    SceneObject* Panel() const { return panel_.Get(); }
    SceneObject* CloseButton() const { return close_.Get(); }
    // The strip drawn for a view's unit, while it is shown.
    SceneObject* Strip(const std::string& unit) const;

private:
    void Build(LocalAdNetwork& network);

    World& world_;
    Ref<SceneObject> root_;
    Ref<SceneObject> views_;
    Ref<SceneObject> panel_;
    Ref<Text> title_;
    Ref<Text> placement_;
    Ref<Text> countdown_;
    Ref<SceneObject> close_;
    std::map<std::string, Ref<SceneObject>> strips_;
};

}  // namespace engine
