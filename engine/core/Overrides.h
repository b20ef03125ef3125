#pragma once
// Whether a type overrides one of its base's virtual calls, known while compiling: the engine
// dispatches only the hooks and notices a type overrides.

#include <type_traits>

// &T::call has the same type as &Base::call unless T, or a class between the two, overrides it.
#define ENGINE_OVERRIDES(T, Base, call) (!std::is_same_v<decltype(&T::call), decltype(&Base::call)>)
