#pragma once
// The rows of the store's vehicle facts: a stat with its icon, its name in capitals and its
// value (StatView writes "+1.50"-style values; StatViewVehicles shows the value as a bar
// against the value of a full bar), and an extra feature with a picture and a line of text.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class StatView : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameStat;
    engine::Ref<engine::Text> value;

    void SetIcon(const engine::SpritePtr& sprite);
    void SetNameStat(const std::string& name);
    // Two decimals, with a "+" before a positive value.
    virtual void SetValue(float v);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("icon", &StatView::icon);
        v.Field("nameStat", &StatView::nameStat);
        v.Field("value", &StatView::value);
    }
};

class StatViewVehicles : public StatView {
public:
    // Filled by the value's share of fillImageMaxValue.
    engine::Ref<engine::Image> fillImage;
    float fillImageMaxValue = 1.f;

    void SetMaxAmount(float max) { fillImageMaxValue = max; }
    // The bar, and the value in the default number format. A full-bar value of 0 gives a full
    // bar for a positive value and an empty one otherwise.
    void SetValue(float v) override;

    template <class V>
    static void DescribeFields(V& v) {
        StatView::DescribeFields(v);
        v.Field("fillImage", &StatViewVehicles::fillImage);
        v.Field("fillImageMaxValue", &StatViewVehicles::fillImageMaxValue);
    }
};

class AdditionalFeatureVehicles : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> description;

    void SetImage(const engine::SpritePtr& sprite);
    void SetDescription(const std::string& text);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("image", &AdditionalFeatureVehicles::image);
        v.Field("description", &AdditionalFeatureVehicles::description);
    }
};

}  // namespace game
