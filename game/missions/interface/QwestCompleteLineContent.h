#pragma once
// One line of the mission completion panel: the widgets a reward part is written into, its
// text or its picture. A line without them is written into its first text or image.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class QwestCompleteLineContent : public engine::Component {
public:
    engine::Ref<engine::Image> ImageSample;
    engine::Ref<engine::Text> TextSample;

    // The widget of `line` to write into: its content's, else the first under it.
    static engine::Text* TextOf(engine::SceneObject& line);
    static engine::Image* ImageOf(engine::SceneObject& line);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ImageSample", &QwestCompleteLineContent::ImageSample);
        v.Field("TextSample", &QwestCompleteLineContent::TextSample);
    }
};

}  // namespace game
