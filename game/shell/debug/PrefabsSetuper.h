#pragma once
// An editor helper that drops a copy of a template at each holder: the template of the
// holder's respawner, or Prefab for a holder without one.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

class PrefabsSetuper : public engine::Component {
public:
    engine::TemplateRef Prefab;
    std::vector<engine::Ref<engine::Transform>> Holders;
    bool SetUp = false;
    bool Clear = false;

    // Forgets the earlier copies and places a new one at each holder's position and rotation.
    void SetMeUp();
    // Destroys the copies placed last, at once.
    void DeleteLastCreated();

    const std::vector<engine::Ref<engine::SceneObject>>& LastCreated() const { return created; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Prefab", &PrefabsSetuper::Prefab);
        v.Field("Holders", &PrefabsSetuper::Holders);
        v.Field("SetUp", &PrefabsSetuper::SetUp);
        v.Field("Clear", &PrefabsSetuper::Clear);
        v.Method("SetMeUp", &PrefabsSetuper::SetMeUp);
        v.Method("DeleteLastCreated", &PrefabsSetuper::DeleteLastCreated);
    }

private:
    std::vector<engine::Ref<engine::SceneObject>> created;
};

}  // namespace game
