#pragma once
// Materials are shared assets: every renderer that names "Glass" uses the one "Glass"
// material, so a change to it shows on all of them, until a renderer asks for its own copy
// (Renderer::GetMaterial). Properties are named ("_Color", "_MainTex", "_Glossiness" ...);
// the main colour is "_Color" and the main texture "_MainTex".
//
// Definitions come from the content file "Materials.json" in the data folder:
//   { "Glass": { "shader": "Transparent", "color": [1, 1, 1, 0.5],
//                "floats": {"_Glossiness": 0.9}, "colors": {"_Emission": [0, 0, 0, 1]},
//                "textures": {"_MainTex": "Windows"} } }
// "Default-Material" always exists. A name without a definition gets a white material of that
// name (logged once).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name, std::string shader = "Standard");

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha);
    const std::string& MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }

    // Unset properties read as white, 0 and "".
    bool HasProperty(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    const std::string& GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);

    // A texture's offset and scale ("_MainTex" ...): 0,0 and 1,1 while unset.
    Vec2 GetTextureOffset(std::string_view texture) const;
    void SetTextureOffset(std::string_view texture, Vec2 offset);
    Vec2 GetTextureScale(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, Vec2 scale);
    // Shader keywords ("PIXELSNAP_ON" ...), off unless enabled.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // The number standing for a property name, the same for the whole run.
    static int PropertyToID(std::string_view property);
    static const std::string& PropertyName(int id);
    // Whether the drawing can draw with the shader: it draws every material one way, so any
    // named shader will do.
    static bool IsShaderSupported(std::string_view shader) { return !shader.empty(); }

    int RenderQueue = 2000;

private:
    template <class T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <class T>
    static const T* Find(const Table<T>& t, std::string_view key);
    template <class T>
    static void Set(Table<T>& t, std::string_view key, T value);

    std::string name_;
    std::string shader_;
    Table<Color> colors_;
    Table<float> floats_;
    Table<std::string> textures_;
    Table<Vec2> offsets_;
    Table<Vec2> scales_;
    std::vector<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

class MaterialLibrary {
public:
    // The shared material of that name (definitions are read on first use).
    MaterialPtr Get(std::string_view name);
    MaterialPtr Find(std::string_view name) const;
    void Add(MaterialPtr material);
    // Forgets every material; the definitions are read again on the next Get.
    void Clear();

private:
    void LoadDefinitions();
    std::vector<MaterialPtr> materials_;
    std::string loadedFrom_;
    bool loaded_ = false;
};

// The process's materials. Switching the data folder starts a fresh set.
MaterialLibrary& Materials();

// A material field in a content file is its name.
template <>
struct FieldCodec<MaterialPtr> : NoRemap {
    static bool Read(const Json& j, MaterialPtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a material name, found " + JsonKindName(j));
            return false;
        }
        out = Materials().Get(j.get<std::string>());
        return true;
    }
    static Json Write(const MaterialPtr& m) { return m ? Json(m->Name()) : Json(nullptr); }
};

}  // namespace engine
