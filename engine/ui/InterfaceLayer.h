#pragma once
// Puts the input, interface, camera and renderer code in the program: their engine systems
// and every component type that content files may name. Code that uses one of these types
// links it anyway; a program that may meet them only in content files (the city runner) calls
// this once at start.

namespace engine {

void LinkInterfaceLayer();

}  // namespace engine
