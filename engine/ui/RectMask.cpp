/*
 * Registers the component by name and holds its destructor's definition.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask, "UI.RectMask");

RectMask::~RectMask() = default;

}  // namespace engine
