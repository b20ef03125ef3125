#pragma once
// A power-up of the catalogue: switched on, it runs for its bought time and then rests for a
// cooldown. The running time left (whole seconds, used up in 3-second portions of game time)
// and the wall-clock start of the cooldown are stored under "duration" + ID and "cdStart" +
// ID, so both outlive a restart; whether it runs is not stored, so after a restart every
// power-up is stopped. The running ones are listed in StuffManager::ActivePowerUps().

#include <cstdint>
#include <string>

#include "game/progress/catalogue/GameItem.h"

namespace game {

class GameItemPowerUp : public GameItem {
public:
    // Seconds of running time used up per countdown step.
    static constexpr int32_t updateCD = 3;
    static constexpr const char* durationStorePrefix = "duration";
    static constexpr const char* cdStartStorePrefix = "cdStart";

    // --- fields, in declaration order
    // Seconds of running time per bought unit.
    int32_t Duration = 60;
    // Cooldown length in seconds.
    int64_t Cooldawn = 600;
    // Start of the cooldown as a file time.
    int64_t cdStartTime = 0;
    // Seconds of game time to the next countdown step.
    float remainingUpdateCD = 3.f;
    // The countdown is suspended.
    bool Paused = false;
    // Running time left, seconds.
    int32_t RemainingDuration = 0;
    // Cooldown left, seconds, as last computed by UpdateItem.
    int32_t RemainingCooldawn = 0;
    // Running.
    bool isActive = false;

    // Time left, or the cooldown over.
    bool CanBeEquiped() const override;
    // The store selected the item: a bought one reads its two keys, and a stopped one whose
    // cooldown is over gets its full time again.
    void UpdateItem() override;
    // Given to the player: full time, cooldown counted as over, both keys stored.
    void OnBuy() override;

    // --- its own operations, in slot order
    // Starts running and joins the running list; nothing while running.
    virtual void Activate();
    // Stops, starts the cooldown now and stores both keys; nothing while stopped.
    virtual void Deactivate();

    // RemainingDuration = Duration x units bought, stored.
    void ResetDuration();
    void Pause() { Paused = true; }
    void Сontinue() { Paused = false; }

    std::string DurationKey() const { return durationStorePrefix + std::to_string(ID); }
    std::string CdStartKey() const { return cdStartStorePrefix + std::to_string(ID); }

    // The countdown, on scaled game time.
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("Duration", &GameItemPowerUp::Duration);
        v.Field("Cooldawn", &GameItemPowerUp::Cooldawn);
        v.Field("cdStartTime", &GameItemPowerUp::cdStartTime);
        v.Field("remainingUpdateCD", &GameItemPowerUp::remainingUpdateCD);
        v.Field("Paused", &GameItemPowerUp::Paused);
        v.Field("RemainingDuration", &GameItemPowerUp::RemainingDuration);
        v.Field("RemainingCooldawn", &GameItemPowerUp::RemainingCooldawn);
        v.Field("isActive", &GameItemPowerUp::isActive);
    }

protected:
    void StoreTimers() const;
};

}  // namespace game
