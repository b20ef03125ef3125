/*
 * Builds the table of object names by bone: the bones' own names first, then the entries of an
 * avatar file laid over them. Loading never yields null; on a failure the caller gets the default
 * names under the requested avatar name.
 */
#include "engine/animation/HumanBone.h"

#include "engine/content/ContentLoader.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

Avatar Avatar::Default() {
    Avatar a;
    // The enum value is the array index, so bone values must stay unique and below
    // kHumanBoneCount.
    for (const auto& m : kHumanBoneNames) a.boneNames[size_t(m.value)] = m.name;
    return a;
}

std::shared_ptr<const Avatar> Avatar::LoadFile(const std::string& name) {
    auto avatar = std::make_shared<Avatar>(Default());
    avatar->name = name;
    // Tested before the name becomes part of a file path.
    if (!IsContentName(name)) {
        Log::Error("Avatar name \"" + name + "\" is not a content path");
        return avatar;
    }
    const std::string path = Files::DataPath() + "/Animation/Avatars/" + name + ".json";
    if (!Files::Exists(path)) {
        Log::Error("Avatar \"" + name + "\" not found (" + path + "); bones go by their own names");
        return avatar;
    }
    auto doc = ReadContentJson(path);
    if (!doc) return avatar;
    LoadContext ctx;
    ctx.file = path;
    auto bones = doc->find("bones");
    if (!doc->is_object() || bones == doc->end() || !bones->is_object()) {
        ctx.Error("an avatar needs a \"bones\" object");
        return avatar;
    }
    LoadContext::Scope s(ctx, "bones");
    for (auto it = bones->begin(); it != bones->end(); ++it) {
        auto bone = EnumParse<HumanBone>(it.key());
        if (!bone) {
            ctx.Error("unknown bone \"" + it.key() + "\"");
            // A bad entry costs only itself: that bone keeps its default name and the rest still
            // load.
            continue;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            ctx.Error(it.key() + ": expected an object name");
            continue;
        }
        avatar->boneNames[size_t(*bone)] = it->get<std::string>();
    }
    return avatar;
}

}  // namespace engine
