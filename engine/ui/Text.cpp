/*
 * Registers Text as a component and holds its out-of-line destructor.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text, "UI.Text");

Text::~Text() = default;

}  // namespace engine
