#pragma once
// The point on a previewed gun where the store's preview model holds it (the preview's hand handler).

#include "game/combat/handling/LeftHandPoint.h"
#include "game/shell/PreviewIKHandler.h"

namespace game {

class PreviewHandTarget : public LeftHandPoint<PreviewIKHandler> {};

}  // namespace game
