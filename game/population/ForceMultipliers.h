#pragma once
// How hard a push lands by kind of body pushed: the hero's kick and explosions scale their
// force with these (a car twice, a person five-fold, a tank a third of it).

namespace game {

struct ForceMultipliers {
    float none = 1.5f;
    float car = 2.f;
    float motorcycle = 1.5f;
    float human = 5.f;
    float ragdoll = 5.f;
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("none", &ForceMultipliers::none);
        v.Field("car", &ForceMultipliers::car);
        v.Field("motorcycle", &ForceMultipliers::motorcycle);
        v.Field("human", &ForceMultipliers::human);
        v.Field("ragdoll", &ForceMultipliers::ragdoll);
        v.Field("PDO", &ForceMultipliers::PDO);
        v.Field("hevyVehicle", &ForceMultipliers::hevyVehicle);
    }
};

}  // namespace game
