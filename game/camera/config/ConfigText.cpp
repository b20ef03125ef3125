#include "game/camera/config/ConfigText.h"

#include "engine/core/JsonText.h"
#include "game/camera/config/Config.h"
#include "game/camera/config/ConfigConvert.h"

namespace game::ConfigText {

using engine::Json;

bool IsReserved(std::string_view name) {
    return name == "$type" || name == "$ref" || name == "$id" || name == "$version" || name == "$content";
}

bool IsObjectMap(const Tree& v) {
    if (!v.is_object()) return false;
    auto type = v.find("$type");
    if (type == v.end() || !type->is_string()) return false;
    const std::string& name = type->get_ref<const std::string&>();
    // Dictionary`2[[System.String, <assembly>],[System.Object, <assembly>]]
    constexpr std::string_view head = "System.Collections.Generic.Dictionary`2[[System.String";
    constexpr std::string_view valueArg = "],[System.Object";
    if (name.rfind(head, 0) != 0) return false;
    const size_t at = name.find(valueArg);
    if (at == std::string::npos) return false;
    const size_t after = at + valueArg.size();
    return after < name.size() && (name[after] == ',' || name[after] == ']');
}

const Tree* ArrayContent(const Tree& v) {
    if (!v.is_object()) return nullptr;
    auto type = v.find("$type");
    auto content = v.find("$content");
    if (type == v.end() || !type->is_string() || content == v.end() || !content->is_array()) return nullptr;
    return &*content;
}

namespace {
Json Converted(const Tree& v) {
    if (v.is_null()) return nullptr;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_unsigned()) return v.get<uint64_t>();
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return v.get<double>();
    return v.get<std::string>();
}
}  // namespace

Json Plain(const Tree& v) {
    if (v.is_primitive()) return Converted(v);  // a bare value is taken as it stands
    if (v.is_object()) {
        auto content = v.find("$content");
        if (content != v.end() && content->is_primitive() && v.contains("$type")) return Converted(*content);
    }
    throw ConfigReadError("not a plain value: " + engine::JsonExcerpt(v));
}

std::string Element(const Json& plain) {
    if (plain.is_null()) return "null";
    const char* type = nullptr;
    std::string content;
    if (plain.is_boolean()) {
        type = "System.Boolean";
        content = plain.dump();
    } else if (plain.is_number_float()) {
        type = "System.Single";
        content = ConfigConvert::FloatText(plain.get<float>());
    } else if (plain.is_number()) {
        type = "System.Int32";
        content = plain.dump();
    } else {
        type = "System.String";
        content = plain.dump();
    }
    return "{\"$content\":" + content + ",\"$type\":\"" + type + "\"}";
}

std::string Array(const Json& plainArray) {
    std::string text = "{\"$content\":[";
    bool first = true;
    for (const Json& e : plainArray) {
        if (!first) text += ',';
        first = false;
        text += Element(e);
    }
    return text + "],\"$type\":\"" + kObjectArrayType + "\"}";
}

void MapWriter::Member(std::string_view name, const std::string& valueText) {
    if (text_.size() > 1) text_ += ',';
    text_ += Json(std::string(name)).dump();
    text_ += ':';
    text_ += valueText;
}

std::string MapWriter::Close() {
    if (text_.size() > 1) text_ += ',';
    return text_ + "\"$type\":" + Json(kObjectMapType).dump() + "}";
}

}  // namespace game::ConfigText
