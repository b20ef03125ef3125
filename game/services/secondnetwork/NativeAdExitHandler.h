#pragma once
// Beside a native-ad board in the city: once the player has left the board's area, it lets
// the board fetch a fresh ad 7 s of game time later, so his next visit shows another one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"

namespace engine {
class NativeAdBoard;
class Collider;
}  // namespace engine

namespace game {

class NativeAdExitHandler : public engine::Component {
public:
    static constexpr float ResetDelay = 7.f;

    engine::Ref<engine::NativeAdBoard> nativeAdHolder;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnd(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("nativeAdHolder", &NativeAdExitHandler::nativeAdHolder);
    }

private:
    engine::Routine ResetAfterDelay();
};

}  // namespace game
