#pragma once
// The scene's missions as a content file: a list of missions, each with its steps in order
// and the missions it unlocks ("Children"), read at scene start. A JSON object:
//
//   {"Qwests": [{"Name": "FirstRide", "QwestTitle": "First ride", "TimerValue": 0,
//                "RepeatableQuest": false, "ShowQwestCompletePanel": true, "MMMarkId": -1,
//                "StartDialog": "", "EndDialog": "", "StartPosition": [x, y, z],
//                "AdditionalPointRadius": 1,
//                "Rewards": {"MoneyReward": 500, "RewardInGems": false, "ExperienceReward": 0,
//                            "ItemRewardID": 0, "RelationRewards": [{"Faction": "Police",
//                                                                    "ChangeRelationValue": 5}]},
//                "Tasks": [{"Name": "GetIn", "Kind": "StealAVehicleTask", "TaskText": "...",
//                           "AdditionalTimer": 0, "DialogData": "", "EndDialogData": "",
//                           "NextTask": "Drive", "PrevTask": "", ...the kind's fields}],
//                "Children": [...missions]}]}
//
// Steps follow each other in file order; a step's "NextTask" or "PrevTask" (a step name of
// the same mission, "" for none) replaces that link. Kinds and their fields:
// ReachPointTask (PointPosition, AdditionalPointRadius), DriveToPointTask (PointPosition,
// VehicleName, PointRadius 2, VehicleType "Any"), LeaveACarAtPointTask (as DriveToPointTask
// plus LeaveRange 10, AtPointDialog), StealAVehicleTask (VehicleName, VehicleType, MarksCount,
// MarksType), MassacreTask (WeaponItemID, RequiredVictimsCount 50, MarksTypeNPC "Kill",
// MarksCount 5), CollectItemsTask (ItemCount, QwestPickupType, TagetFaction, MarksCount 2,
// MarksTypeNPC "Kill", MarksTypePickUp "Pickup"), ComboTask (WeaponDependent true,
// RequiredWeapon "Any", RequiredComboCount 10), BuyGameItemTask (ItemID,
// AddMoneyBeforeStartTask, InGems), CounterTask (Counts, ReturnTask: a step name, required),
// TeleportPlayerToPositionTask (TargetPosition, TargetRotation in degrees [x, y, z]),
// RaceTask (RaceNumber, MinPlaceForWin 1, MarksType, Rewards: a list of rewards, entry p-1
// paid for place p; fewer entries than winning places is logged).
//
// Damaged input never stops the others: a mission with no step, an unknown step kind or a link
// to a step it does not have is logged and left out with the missions below it; a field of the
// wrong type is logged and keeps its default.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/missions/Qwest.h"

namespace game {

struct QwestFile {
    // Every mission read, parents before their children.
    std::vector<std::unique_ptr<Qwest>> all;
    // The top-level missions, in file order.
    std::vector<Qwest*> roots;

    // Reads the file's text; `fileName` names it in log lines.
    static QwestFile Read(std::string_view text, std::string_view fileName);
};

}  // namespace game
