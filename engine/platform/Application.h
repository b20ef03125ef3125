#pragma once
// What the running program says about itself to players: its product name, as the store and
// the home screen show it.

#include <string>

namespace engine::Application {

inline const std::string& ProductName() {
    static const std::string name = "City";
    return name;
}

}  // namespace engine::Application
