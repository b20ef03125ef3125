/*
 * Registers the preview's hand point, whose behaviour comes wholly from LeftHandPoint.
 */
#include "game/combat/handling/PreviewHandTarget.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::PreviewHandTarget, "PreviewHandTarget");
