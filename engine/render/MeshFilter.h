#pragma once
// Holds the mesh that a mesh renderer on the same object draws. In a content file the mesh is
// named: a built-in shape ("Cube", "Sphere" ...), see PrimitiveShapes.h.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveShapes.h"

namespace engine {

class MeshFilter : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~MeshFilter() override;
    const MeshPtr& SharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        own_ = false;
    }
    // This object's own copy of the mesh (made on first use), to edit without touching the
    // shared one; a new empty mesh when there is none.
    Mesh& GetMesh();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Mesh", &MeshFilter::mesh_);
    }

private:
    MeshPtr mesh_;
    bool own_ = false;
};

template <>
struct FieldCodec<MeshPtr> : NoRemap {
    static bool Read(const Json& j, MeshPtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a mesh name, found " + JsonKindName(j));
            return false;
        }
        out = MeshByName(j.get<std::string>());
        if (!out) ctx.Error("no mesh \"" + j.get<std::string>() + "\"");
        return out != nullptr;
    }
    static Json Write(const MeshPtr& m) { return m ? Json(m->Name()) : Json(nullptr); }
};

}  // namespace engine
