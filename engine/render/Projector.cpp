#include "engine/render/Projector.h"

#include <memory>

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Projector, "Projector");

Projector::~Projector() = default;

Material* Projector::GetMaterial() {
    // A material set since the copy was made is copied afresh.
    if (!ownMaterial_ || SharedMaterial != ownMaterial_) {
        const MaterialPtr source = SharedMaterial ? SharedMaterial : Materials().Get("Default-Material");
        ownMaterial_ = std::make_shared<Material>(*source);
        ownMaterial_->SetName(source->Name() + " (Instance)");
        SharedMaterial = ownMaterial_;
    }
    return ownMaterial_.get();
}

}  // namespace engine
