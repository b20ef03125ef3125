#pragma once
// The people of the demo city drawn as figures of primitive shapes: a torso, a head, upper and
// lower arms and legs, each hung on a bone of its own (named as the hero's rig names them), so
// that whatever moves a bone moves its part. One shape in the hero's colours and the
// pedestrians' (the second hero model repaints the hero's).

#include <string>

#include "citygen/scene/CityJson.h"
#include "citygen/scene/CityPlan.h"

namespace citygen {

struct FigureColours {
    const char* suit;      // torso and upper arms
    const char* trousers;  // legs
    const char* skin;      // head and forearms
};

// The bones and shapes below the hips, as the children of a hips bone standing 1 m above
// the feet.
Json FigureBones(const FigureColours& colours);
// A seat rig of those bones at `at`: the figure sitting with its hands forward, or slumped
// forward dead. Its root takes the place of the seated figure's root.
Json SeatRig(const char* name, const Vec& at, bool slumped);

}  // namespace citygen
