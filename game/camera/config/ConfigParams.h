#pragma once
// The six parameter records of Config. Included by Config.h; not to be included alone.

#include <stdexcept>

#include "game/camera/config/Config.h"

namespace game {

// A parameter array that is too short or holds an element that does not convert.
class ConfigReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Config::BoolParam final : public Config::Param {
public:
    BoolParam() = default;
    explicit BoolParam(bool v) : value(v) {}
    static constexpr ConfigValue Kind = ConfigValue::Bool;
    ConfigValue Type() const override { return ConfigValue::Bool; }
    engine::Json Serialize() const override;
    void Deserialize(const engine::Json& values) override;
    // Takes p1's value from the first blend frame on.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<BoolParam>(*this); }

    bool value = false;
};

class Config::RangeParam final : public Config::Param {
public:
    RangeParam() = default;
    RangeParam(float v, float lo, float hi) : value(v), min(lo), max(hi) {}
    static constexpr ConfigValue Kind = ConfigValue::Range;
    ConfigValue Type() const override { return ConfigValue::Range; }
    engine::Json Serialize() const override;
    void Deserialize(const engine::Json& values) override;
    // value, min and max each a(1 - w) + b w with w = t + t^2 - t^3.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }

    float value = 0.0f, min = 0.0f, max = 0.0f;
};

class Config::Vector3Param final : public Config::Param {
public:
    Vector3Param() = default;
    explicit Vector3Param(const engine::Vec3& v) : value(v) {}
    static constexpr ConfigValue Kind = ConfigValue::Vector3;
    ConfigValue Type() const override { return ConfigValue::Vector3; }
    engine::Json Serialize() const override;
    void Deserialize(const engine::Json& values) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector3Param>(*this); }

    engine::Vec3 value{0.0f};
};

class Config::Vector2Param final : public Config::Param {
public:
    Vector2Param() = default;
    explicit Vector2Param(const engine::Vec2& v) : value(v) {}
    static constexpr ConfigValue Kind = ConfigValue::Vector2;
    ConfigValue Type() const override { return ConfigValue::Vector2; }
    engine::Json Serialize() const override;
    void Deserialize(const engine::Json& values) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector2Param>(*this); }

    engine::Vec2 value{0.0f};
};

class Config::StringParam final : public Config::Param {
public:
    StringParam() = default;
    explicit StringParam(std::optional<std::string> v) : value(std::move(v)) {}
    static constexpr ConfigValue Kind = ConfigValue::String;
    ConfigValue Type() const override { return ConfigValue::String; }
    engine::Json Serialize() const override;
    void Deserialize(const engine::Json& values) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<StringParam>(*this); }

    std::optional<std::string> value;  // none stands for a null text
};

// `Set` and `Clone` carry the index only: the options stay with the configuration's own
// entry (Config::CopyRecord copies both).
class Config::SelectionParam final : public Config::Param {
public:
    SelectionParam() = default;
    SelectionParam(int32_t i, std::vector<std::string> options) : index(i), value(std::move(options)) {}
    static constexpr ConfigValue Kind = ConfigValue::Selection;
    ConfigValue Type() const override { return ConfigValue::Selection; }
    engine::Json Serialize() const override;
    void Deserialize(const engine::Json& values) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    // Index of the first option equal to `text` (ordinal), or -1.
    int32_t Find(std::string_view text) const;
    bool InRange(int32_t i) const { return i >= 0 && size_t(i) < value.size(); }

    int32_t index = 0;
    std::vector<std::string> value;  // the options
};

// The name of a kind as written in JSON.
const char* ConfigValueName(Config::ConfigValue kind);
// A new empty record of a kind.
std::unique_ptr<Config::Param> MakeConfigParam(Config::ConfigValue kind);

}  // namespace game
