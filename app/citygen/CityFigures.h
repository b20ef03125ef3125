#pragma once
// The people of the demo city drawn as figures of primitive shapes: a torso, a head, upper and
// lower arms and legs, each hung on a bone of its own (named as the hero's rig names them), so
// that whatever moves a bone moves its part. One shape in the hero's colours and the
// pedestrians' (the second hero model repaints the hero's).

#include <string>

#include "citygen/CityJson.h"

namespace citygen {

struct FigureColours {
    const char* suit;      // torso and upper arms
    const char* trousers;  // legs
    const char* skin;      // head and forearms
};

// The bones and shapes below the hips, as the children of a hips bone standing 1 m above
// the feet.
Json FigureBones(const FigureColours& colours);

}  // namespace citygen
