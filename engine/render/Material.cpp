/*
 * Stores a material's properties in small name-keyed lists and keeps the shared set of materials
 * that names resolve to. Property setters go through Set, which overwrites or appends, and getters
 * through Find, with a default when the name is absent. MaterialLibrary::Get loads the definitions
 * when none are loaded or the data folder has changed, then returns the held material or makes a
 * placeholder. Loading starts from an empty list, so materials added before it are dropped.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/core/LoadContext.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

// Linear scan by exact name. The pointer leads into the table itself, and appending there can move
// the entries, so it is not for keeping.
template <class T>
const T* Material::Find(const Table<T>& t, std::string_view key) {
    for (const auto& [k, v] : t)
        if (k == key) return &v;
    return nullptr;
}

// Overwrites in place, so a name occurs once per table and Find's first match is the only one.
template <class T>
void Material::Set(Table<T>& t, std::string_view key, T value) {
    for (auto& [k, v] : t) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    t.emplace_back(std::string(key), std::move(value));
}

Vec2 Material::GetTextureOffset(std::string_view texture) const {
    const Vec2* v = Find(offsets_, texture);
    return v ? *v : Vec2(0.f);
}
void Material::SetTextureOffset(std::string_view texture, Vec2 offset) { Set(offsets_, texture, offset); }
Vec2 Material::GetTextureScale(std::string_view texture) const {
    const Vec2* v = Find(scales_, texture);
    return v ? *v : Vec2(1.f);
}
void Material::SetTextureScale(std::string_view texture, Vec2 scale) { Set(scales_, texture, scale); }

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) { std::erase(keywords_, keyword); }
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

namespace {
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

// The ID is the name's index in a list that only grows, so numbers already given out stay valid.
// The first name asked for gets 0, the next new one 1, and asking for the first again gives 0
// without adding.
int Material::PropertyToID(std::string_view property) {
    std::vector<std::string>& names = PropertyNames();
    const auto it = std::find(names.begin(), names.end(), property);
    if (it != names.end()) return int(it - names.begin());
    names.emplace_back(property);
    return int(names.size()) - 1;
}

const std::string& Material::PropertyName(int id) {
    static const std::string none;
    const std::vector<std::string>& names = PropertyNames();
    return id >= 0 && size_t(id) < names.size() ? names[size_t(id)] : none;
}

void Material::SetAlpha(float alpha) {
    // Reading the colour first keeps its red, green and blue. A material with no "_Color" ends up
    // storing white with the given alpha.
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

bool Material::HasProperty(std::string_view p) const {
    // Tests for a stored entry, not for a readable value: a material without "_Color" answers
    // false although GetColor gives white. Texture offsets, scales and keywords do not count.
    return Find(colors_, p) || Find(floats_, p) || Find(textures_, p);
}

Color Material::GetColor(std::string_view p) const {
    const Color* c = Find(colors_, p);
    return c ? *c : Color::white;
}
void Material::SetColor(std::string_view p, const Color& c) { Set(colors_, p, c); }

float Material::GetFloat(std::string_view p) const {
    const float* f = Find(floats_, p);
    return f ? *f : 0.f;
}
void Material::SetFloat(std::string_view p, float value) { Set(floats_, p, value); }

const std::string& Material::GetTexture(std::string_view p) const {
    static const std::string kNone;
    const std::string* t = Find(textures_, p);
    return t ? *t : kNone;
}
void Material::SetTexture(std::string_view p, std::string texture) { Set(textures_, p, std::move(texture)); }

MaterialLibrary& Materials() {
    static MaterialLibrary library;
    return library;
}

// Looks only at materials already held; unlike Get, it neither loads nor creates.
MaterialPtr MaterialLibrary::Find(std::string_view name) const {
    for (const auto& m : materials_)
        if (m->Name() == name) return m;
    return nullptr;
}

void MaterialLibrary::Add(MaterialPtr material) {
    if (!material) return;
    // Dropping the holder of the same name first lets the latest definition win. Code that already
    // holds the old pointer keeps the old material.
    std::erase_if(materials_, [&](const MaterialPtr& m) { return m->Name() == material->Name(); });
    materials_.push_back(std::move(material));
}

void MaterialLibrary::Clear() {
    materials_.clear();
    loaded_ = false;
}

MaterialPtr MaterialLibrary::Get(std::string_view name) {
    if (!loaded_ || loadedFrom_ != Files::DataPath()) LoadDefinitions();
    if (MaterialPtr m = Find(name)) return m;
    Log::Warning("Material \"" + std::string(name) + "\" is not defined; using a plain white one");
    auto m = std::make_shared<Material>(std::string(name));
    // Keeping the placeholder lets the next Get find it, so the warning is not repeated for each
    // lookup.
    materials_.push_back(m);
    return m;
}

void MaterialLibrary::LoadDefinitions() {
    materials_.clear();
    // Marked as loaded before reading, so a missing or broken file is not tried again on each Get.
    loaded_ = true;
    loadedFrom_ = Files::DataPath();
    materials_.push_back(std::make_shared<Material>("Default-Material"));  // a file may redefine it
    const std::string path = loadedFrom_ + "/Materials.json";
    if (!Files::Exists(path)) return;
    const std::optional<Json> doc = ReadContentJson(path);
    if (!doc) return;
    const Json& root = *doc;
    LoadContext ctx;
    ctx.file = path;
    if (!root.is_object()) {
        ctx.Error("expected an object of material definitions");
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        const Json& d = it.value();
        auto m = std::make_shared<Material>(it.key());
        if (!d.is_object()) {
            ctx.Error("expected an object, found " + JsonKindName(d));
            // The bare material is still added, so the name resolves without a second complaint
            // from Get.
            Add(m);
            continue;
        }
        for (auto f = d.begin(); f != d.end(); ++f) {
            LoadContext::Scope fs(ctx, f.key());
            const std::string& key = f.key();
            const Json& v = f.value();
            if (key == "shader") {
                std::string shader = m->Shader();
                if (ReadField(v, shader, ctx)) m->SetShader(shader);
            } else if (key == "color") {
                Color c = m->GetColor();
                if (ReadField(v, c, ctx)) m->SetColor(c);
            } else if (key == "renderQueue") {
                ReadField(v, m->RenderQueue, ctx);
            } else if ((key == "floats" || key == "colors" || key == "textures") && v.is_object()) {
                for (auto p = v.begin(); p != v.end(); ++p) {
                    LoadContext::Scope ps(ctx, p.key());
                    if (key == "floats") {
                        float x = 0;
                        if (ReadField(p.value(), x, ctx)) m->SetFloat(p.key(), x);
                    } else if (key == "colors") {
                        Color c = Color::white;
                        if (ReadField(p.value(), c, ctx)) m->SetColor(p.key(), c);
                    } else {
                        std::string t;
                        if (ReadField(p.value(), t, ctx)) m->SetTexture(p.key(), t);
                    }
                }
            } else {
                // Also reached when "floats", "colors" or "textures" is not an object; the
                // remaining members are still read.
                ctx.Error("unknown or malformed member");
            }
        }
        // Going through Add lets a file entry named "Default-Material" replace the built-in one.
        Add(m);
    }
}

}  // namespace engine
