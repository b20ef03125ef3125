#pragma once
// Where the skeleton's bones are found in every humanoid model and ragdoll. One copy lives
// for the whole game and survives scene loads; a second copy removes its own object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameStat : public engine::Component {
public:
    struct RagdollName {
        std::string metaRig = "metarig";
        std::string getHipsTransform = "metarig/mixamorig:Hips";
        std::string hipsTransform = "mixamorig:Hips";

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("metaRig", &RagdollName::metaRig);
            v.Field("getHipsTransform", &RagdollName::getHipsTransform);
            v.Field("hipsTransform", &RagdollName::hipsTransform);
        }
    };

    RagdollName ragdollName;

    // The living copy; null before one was created.
    static GameStat* Instance() { return instance.Live(); }
    // The bone names of the living copy, or the standard ones when there is none.
    static const RagdollName& Names();

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ragdollName", &GameStat::ragdollName);
    }

private:
    static inline engine::Ref<GameStat> instance;
};

}  // namespace game
