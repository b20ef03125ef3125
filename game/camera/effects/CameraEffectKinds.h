#pragma once
// Every kind of camera effect.

#include "game/camera/effects/FireKick.h"
#include "game/camera/effects/NodEffects.h"
#include "game/camera/effects/ShakeEffects.h"
#include "game/camera/effects/SpringEffects.h"
