/*
 * Registers the text component by name and defines its destructor.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(engine::TextMesh, "TextMesh");

namespace engine {

TextMesh::~TextMesh() = default;

}  // namespace engine
