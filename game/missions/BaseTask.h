#pragma once
// One step of a mission. The bus hands each event to the current step of every running
// mission; step kinds override the handlers they care about, the base ones do nothing.

#include "game/missions/EventListener.h"

namespace game {

class GameItem;
class Qwest;

class BaseTask : public EventListener {
public:
    // The owning mission.
    Qwest* CurrentQwest = nullptr;
    // The step after this one, or none.
    BaseTask* NextTask = nullptr;

    virtual void Init(Qwest* qwest) { CurrentQwest = qwest; }

    // A store purchase; heard by mission steps only, never by achievements.
    virtual void BuyItemEvent(GameItem* item) { (void)item; }
};

}  // namespace game
