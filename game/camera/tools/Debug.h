#pragma once
// Safe wrappers around scene objects for the camera code, plus development logging. Every
// operation on an object does nothing when the object is missing.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace game {

class Debug {
public:
    static void SetActive(engine::SceneObject* obj, bool status);
    static bool IsActive(const engine::SceneObject* obj);
    // Children first, then the object itself.
    static void SetActiveRecursively(engine::SceneObject* obj, bool status);
    // Switches every collider below obj.
    static void EnableCollider(engine::SceneObject* obj, bool status);
    // Switches every mesh and skinned-mesh renderer below obj.
    static void SetVisible(engine::SceneObject* obj, bool status, bool includeInactive = false);
    // The mean of the bounds centres of the mesh renderers below obj; else the bounds centre
    // of the first skinned-mesh renderer; else the object's position.
    static engine::Vec3 GetCentroid(const engine::SceneObject* obj);
    // Deferred to the end of the frame, as every destruction in play.
    static void Destroy(engine::Object* obj, bool allowDestroyingAssets = false);

    // When the condition is false: logs the error "Assert! " + message and breaks into an
    // attached debugger.
    static void Assert(bool condition, std::string_view message);

    static void Log(std::string_view text);
    // The argument's text.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void Log(const T& arg) {
        Log(std::string_view(ToText(arg)));
    }
    // "{0}", "{1}"... in the format are replaced by the arguments' text.
    template <class... A>
    static void Log(std::string_view format, const A&... args) {
        Log(std::string_view(Format(format, {ToText(args)...})));
    }
    static void ClearLog() {}

    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

}  // namespace game
