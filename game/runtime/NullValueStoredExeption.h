#pragma once
// Thrown by BaseProfile::GetValue when nothing usable is stored under a key.

#include <exception>

namespace game {

class NullValueStoredExeption : public std::exception {
public:
    const char* what() const noexcept override { return "Exception of type 'NullValueStoredExeption' was thrown."; }
};

}  // namespace game
