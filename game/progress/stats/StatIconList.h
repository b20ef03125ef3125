#pragma once
// The names and pictures of the stats, as the store labels them: an authored list of
// records, one per stat that has an icon.

#include <string>

#include "engine/render/Sprite.h"
#include "game/progress/stats/StatsList.h"
#include "game/runtime/helpers/BaseListScriptable.h"

namespace game {

struct StatIcon {
    engine::SpritePtr icon;
    StatsList statType = StatsList::none;
    std::string statShowName;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("icon", &StatIcon::icon);
        v.Field("statType", &StatIcon::statType);
        v.Field("statShowName", &StatIcon::statShowName);
    }
};

class StatIconList : public BaseListScriptable<StatIcon> {
public:
    // The first record of that stat; an empty record (no icon, no name) when there is none.
    StatIcon GetDefinition(StatsList typeStat) const;

    template <class V>
    static void DescribeFields(V& v) {
        BaseListScriptable<StatIcon>::DescribeFields(v);
    }
};

}  // namespace game
