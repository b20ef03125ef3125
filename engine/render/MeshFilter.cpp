/*
 * Registers the filter and makes its private mesh copy on demand.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, "MeshFilter");

MeshFilter::~MeshFilter() = default;

Mesh& MeshFilter::GetMesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        own_ = true;
    } else if (!own_) {
        // The flag set next stops later calls from copying again.
        mesh_ = std::make_shared<Mesh>(*mesh_);
        own_ = true;
    }
    return *mesh_;
}

}  // namespace engine
