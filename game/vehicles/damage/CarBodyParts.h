#pragma once
// A detachable piece of a car's body (a bonnet, a door, a bumper): whenever it is switched on
// it hands its meshes to the car's damage, so that they dent and mend with the rest.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshFilter;
}

namespace game {

class CarBodyParts : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshFilter>> meshRenderers;

    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("meshRenderers", &CarBodyParts::meshRenderers);
    }
};

}  // namespace game
