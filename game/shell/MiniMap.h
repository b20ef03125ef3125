#pragma once
// The minimap, as far as the rest of the game needs it: the object it follows and the mark
// the player placed on it. Drawing the map arrives with the game shell.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

class MiniMap : public engine::Component {
public:
    // The object the map follows.
    engine::Ref<engine::SceneObject> Target;
    // The mark the player placed, or none.
    engine::Ref<engine::Transform> UserMark;

    // The registered map, else the first one in the loaded scenes; null without.
    static MiniMap* Instance();

    // Back to the first object the map followed.
    void ResetTarget() { Target = firstTarget; }

    // Registers this map and remembers its first target.
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Target", &MiniMap::Target);
        v.Field("UserMark", &MiniMap::UserMark);
    }

private:
    static inline engine::Ref<MiniMap> instance;
    engine::Ref<engine::SceneObject> firstTarget;
};

}  // namespace game
