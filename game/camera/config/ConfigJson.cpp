// Reading and writing the JSON text of a configuration class.
//
// The text is one map: each member other than "Transitions" is a configuration mapping
// parameter keys to parameter arrays ("Range", value, min, max / "Vector3", x, y, z /
// "Vector2", x, y / "String", text / "Bool", flag / "Selection", index, options...), and
// "Transitions" maps configuration names to seconds. A text may change single values of the
// built-in configurations and add configurations.
//
// The override lives in a folder the player can write, so a text is never trusted:
// - it is read into a scratch copy of the sets and applied only when it was read whole;
//   a malformed text, a parameter that is not an array, an unknown kind name, too few
//   elements or an element that does not convert leaves the built-in sets as they were
//   and logs the reason with the text's source;
// - a value of another kind than the key has in "Default", a key that "Default" does not
//   have, a selection index outside its options and a negative transition time are
//   refused one by one with a log line; the rest of the text applies;
// - a configuration the text adds gets the keys it lacks from "Default" and, without a
//   transition time of its own, 0.25 s, so switching to it always works;
// - a level that is not a map is skipped with a log line.

#include <cmath>

#include "engine/core/JsonText.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/camera/config/Config.h"
#include "game/camera/config/ConfigConvert.h"
#include "game/camera/config/ConfigText.h"
#include "game/camera/config/IO.h"

namespace game {

using engine::Json;
using engine::Log;
using ConfigText::Tree;

namespace {
std::string QuotedName(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Whether every number of the record is finite (a player's file may hold "NaN" or values
// beyond float range).
bool Finite(const Config::Param& record) {
    if (auto* r = dynamic_cast<const Config::RangeParam*>(&record))
        return std::isfinite(r->value) && std::isfinite(r->min) && std::isfinite(r->max);
    if (auto* v = dynamic_cast<const Config::Vector3Param*>(&record))
        return std::isfinite(v->value.x) && std::isfinite(v->value.y) && std::isfinite(v->value.z);
    if (auto* v = dynamic_cast<const Config::Vector2Param*>(&record))
        return std::isfinite(v->value.x) && std::isfinite(v->value.y);
    return true;
}
}  // namespace

class ConfigReader {
public:
    ConfigReader(Config& config, std::string source)
        : config_(config), source_(std::move(source)), builtIn_(config.Params.Find("Default")) {
        for (const auto& [name, set] : config.Params) scratch_.Put(name, Config::CopySet(set));
        for (const auto& [name, seconds] : config.Transitions) transitions_.Put(name, seconds);
    }

    void Read(const std::string& text) {
        try {
            std::string error;
            const std::optional<Tree> parsed = engine::ParseJsonText<Tree>(text, error);
            if (!parsed) throw ConfigReadError(error);
            const Tree& root = *parsed;
            if (!ConfigText::IsObjectMap(root)) {
                Warn("the text is not a map of configurations; nothing was read");
                return;
            }
            for (const auto& [name, member] : root.items()) {
                if (ConfigText::IsReserved(name)) continue;
                if (!ConfigText::IsObjectMap(member)) {
                    Warn("member " + QuotedName(name) + " is not a map and was skipped");
                    continue;
                }
                if (name == "Transitions") {
                    ReadTransitions(member);
                } else {
                    ReadConfiguration(name, member);
                }
            }
        } catch (const std::exception& e) {
            Log::Error(config_.ClassName() + ": configuration text " + source_ +
                       " ignored, the built-in values stay: " + e.what());
            return;
        }
        Repair();
        config_.Params = std::move(scratch_);
        config_.Transitions = std::move(transitions_);
    }

private:
    void Warn(const std::string& text) { Log::Warning(config_.ClassName() + ": " + source_ + ": " + text); }

    void ReadTransitions(const Tree& map) {
        for (const auto& [name, value] : map.items()) {
            if (ConfigText::IsReserved(name)) continue;
            const float seconds = ConfigConvert::ToFloat(ConfigText::Plain(value));
            if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
                Warn("transition time " + engine::JsonExcerpt(value) + " of " + QuotedName(name) + " refused");
                continue;
            }
            transitions_.Put(name, seconds);
        }
    }

    void ReadConfiguration(const std::string& mode, const Tree& map) {
        for (const auto& [key, value] : map.items()) {
            if (ConfigText::IsReserved(key)) continue;
            const std::string where = QuotedName(mode) + "/" + QuotedName(key);
            const Tree* array = ConfigText::ArrayContent(value);
            if (!array) throw ConfigReadError("the value of " + where + " is not an array");
            if (array->empty()) throw ConfigReadError("the value of " + where + " is an empty array");
            Json plain = Json::array();
            for (const Tree& element : *array) plain.push_back(ConfigText::Plain(element));
            const std::string kindName = ConfigConvert::ToText(plain[0]).value_or("null");
            const auto kind = engine::EnumParse<Config::ConfigValue>(kindName);
            if (!kind) throw ConfigReadError("unknown kind " + QuotedName(kindName) + " at " + where);
            std::unique_ptr<Config::Param> record = MakeConfigParam(*kind);
            try {
                record->Deserialize(plain);
            } catch (const ConfigReadError& e) {
                throw ConfigReadError(std::string(e.what()) + " at " + where);
            }

            if (!scratch_.Contains(mode)) scratch_.Put(mode, Config::ParamSet());
            if (!Acceptable(*record, where, key)) continue;
            scratch_.Find(mode)->Put(key, std::move(record));
        }
    }

    bool Acceptable(const Config::Param& record, const std::string& where, const std::string& key) {
        const std::unique_ptr<Config::Param>* reference = builtIn_ ? builtIn_->Find(key) : nullptr;
        if (!reference) {
            Warn("key " + where + " is not a key of this class and was refused");
            return false;
        }
        if ((*reference)->Type() != record.Type()) {
            Warn(std::string("a ") + ConfigValueName(record.Type()) + " for " + where + " was refused; the key holds a " +
                 ConfigValueName((*reference)->Type()) + " and keeps its value");
            return false;
        }
        if (!Finite(record)) {
            Warn("a value that is not a finite number for " + where + " was refused");
            return false;
        }
        if (auto* s = dynamic_cast<const Config::SelectionParam*>(&record); s && !s->InRange(s->index)) {
            Warn("selection " + std::to_string(s->index) + " for " + where +
                 " is outside its options and was refused");
            return false;
        }
        return true;
    }

    // Every configuration gets the keys of "Default" and a transition time.
    void Repair() {
        const Config::ParamSet* defaults = scratch_.Find("Default");
        for (auto& [name, set] : scratch_) {
            if (defaults && &set != defaults) {
                for (const auto& [key, record] : *defaults) {
                    if (set.Contains(key)) continue;
                    set.Put(key, Config::CopyRecord(*record));
                    Warn("configuration " + QuotedName(name) + " lacks " + QuotedName(key) + "; it is taken from \"Default\"");
                }
            }
            if (!transitions_.Contains(name)) {
                transitions_.Put(name, Config::DefaultTransitionTime);
                Warn("configuration " + QuotedName(name) + " has no transition time; it gets 0.25 s");
            }
        }
        for (size_t i = transitions_.Size(); i-- > 0;) {
            const std::string name = transitions_.At(i).first;
            if (scratch_.Contains(name)) continue;
            Warn("transition time for the unknown configuration " + QuotedName(name) + " dropped");
            transitions_.Erase(name);
        }
    }

    Config& config_;
    std::string source_;
    const Config::ParamSet* builtIn_;
    OrderedMap<Config::ParamSet> scratch_;
    OrderedMap<float> transitions_;
};

void Config::RefreshResourceAsset() {
    ResourceAsset = engine::Files::LoadTextResource(std::string(ResourceDirRel) + ClassName());
}

void Config::Deserialize(const std::string& file) {
    std::optional<std::string> text = IO::ReadTextFile(file);
    std::string source = file;
    if (!text || text->empty()) {
        if (!ResourceAsset) RefreshResourceAsset();
        text = ResourceAsset;
        source = "resource " + std::string(ResourceDirRel) + ClassName();
    }
    if (!text || text->empty()) return;
    ConfigReader(*this, source).Read(*text);
}

std::string Config::SerializeToText() const {
    ConfigText::MapWriter root;
    for (const auto& [name, set] : Params) {
        ConfigText::MapWriter configuration;
        for (const auto& [key, record] : set) configuration.Member(key, ConfigText::Array(record->Serialize()));
        root.Member(name, configuration.Close());
    }
    if (Params.Size() > 1) {
        ConfigText::MapWriter transitions;
        for (const auto& [name, seconds] : Transitions) transitions.Member(name, ConfigText::Element(Json(seconds)));
        root.Member("Transitions", transitions.Close());
    }
    return root.Close();
}

void Config::Serialize(const std::string& file) const {
    const std::string text = SerializeToText();
    if (!text.empty()) IO::WriteTextFile(file, text);
}

}  // namespace game
