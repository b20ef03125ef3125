/*
 * Turns the text of a mission file into Qwest objects that are linked to each other and ready for
 * the game-event manager. QwestFile::Read parses the text, ReadList walks the list of missions
 * depth first, ReadQwest builds one mission and MakeTask one step. They read values through
 * Fields, which logs a value of the wrong kind and leaves the target as it was. The missions end
 * up owned by QwestFile::all and their steps by the mission, while roots, QwestTree, ParentQwest
 * and the step links are plain pointers to those same heap objects.
 */
#include "game/missions/QwestFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Log.h"
#include "game/missions/races/RaceTask.h"
#include "game/missions/tasks/BuyGameItemTask.h"
#include "game/missions/tasks/CollectItemsTask.h"
#include "game/missions/tasks/ComboTask.h"
#include "game/missions/tasks/CounterTask.h"
#include "game/missions/tasks/DriveToPointTask.h"
#include "game/missions/tasks/LeaveACarAtPointTask.h"
#include "game/missions/tasks/MassacreTask.h"
#include "game/missions/tasks/ReachPointTask.h"
#include "game/missions/tasks/StealAVehicleTask.h"
#include "game/missions/tasks/TeleportPlayerToPositionTask.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads the fields of one object of the file, logging each that is of the wrong kind.
class Fields {
public:
    // The JSON is held by reference, so it must outlive this reader; the label is owned. A value
    // that is not an object is accepted too, since lookups in it simply find nothing.
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    const std::string& Where() const { return where_; }
    // True for a key with any value, even null or an empty text. ReadQwest relies on this to tell
    // a link that was left out from one written as "".
    bool Has(const char* key) const { return object_.contains(key); }

    void Read(const char* key, std::string& out) const {
        if (const Json* v = Find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else Bad(key, *v, "a text");
        }
    }
    void Read(const char* key, bool& out) const {
        if (const Json* v = Find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Bad(key, *v, "true or false");
        }
    }
    // The number is taken as a double and narrowed by FloatWithinRange. When that gives no value,
    // the number is logged like a wrong kind and the default stays.
    void Read(const char* key, float& out) const {
        if (const Json* v = Find(key)) {
            const std::optional<float> f = v->is_number() ? engine::FloatWithinRange(v->get<double>()) : std::nullopt;
            if (f) out = *f;
            else Bad(key, *v, "a number");
        }
    }
    // Accepts whole numbers that fit 32 bits; 3.0 is refused because JSON stores it as a floating
    // value. The unsigned test catches numbers beyond the signed 64-bit range:
    // 18446744073709551615 would turn into -1 as int64_t and pass the first two tests.
    void Read(const char* key, int32_t& out) const {
        if (const Json* v = Find(key)) {
            if (v->is_number_integer() && v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX &&
                !(v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT32_MAX)))
                out = int32_t(v->get<int64_t>());
            else Bad(key, *v, "a whole number");
        }
    }
    // The three parts are gathered in a local vector and copied out together, so a bad third
    // element does not leave a half-written position behind.
    void Read(const char* key, glm::vec3& out) const {
        if (const Json* v = Find(key)) {
            glm::vec3 p{0.f};
            bool ok = v->is_array() && v->size() == 3;
            for (size_t i = 0; ok && i < 3; ++i) {
                const std::optional<float> f = (*v)[i].is_number() ? engine::FloatWithinRange((*v)[i].get<double>()) : std::nullopt;
                ok = f.has_value();
                if (ok) p[int(i)] = *f;
            }
            if (ok) out = p;
            else Bad(key, *v, "[x, y, z]");
        }
    }
    // Enum values are written by member name, so a number is refused even if it matches a member's
    // value.
    template <class E>
        requires std::is_enum_v<E>
    void Read(const char* key, E& out) const {
        if (const Json* v = Find(key)) {
            const std::optional<E> e = v->is_string() ? engine::EnumParse<E>(v->get<std::string>()) : std::nullopt;
            if (e) out = *e;
            else Bad(key, *v, "a member name");
        }
    }
    // The array under `key`, or none (logged when it is something else).
    const Json* Array(const char* key) const {
        const Json* v = Find(key);
        if (v && !v->is_array()) {
            Bad(key, *v, "a list");
            return nullptr;
        }
        return v;
    }
    // Works like Array: a missing key gives null without a log line, while a value of another kind
    // gives null and is logged.
    const Json* Object(const char* key) const {
        const Json* v = Find(key);
        if (v && !v->is_object()) {
            Bad(key, *v, "an object");
            return nullptr;
        }
        return v;
    }

private:
    // The pointer leads into the JSON itself and lives as long as it does. Null means the key is
    // missing, which the Read overloads take silently as "use the default"; a JSON null counts as
    // present and is reported as a wrong kind.
    const Json* Find(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // The promise that the default is kept holds because the Read overloads assign to their target
    // on success alone. A new overload has to do the same.
    void Bad(const char* key, const Json& v, const char* wanted) const {
        engine::Log::Error(where_ + ": \"" + key + "\" should be " + wanted + ", not " + engine::JsonExcerpt(v) +
                           "; the default is kept");
    }

    const Json& object_;
    std::string where_;
};

// Serves both a mission's own reward and the places of a race. An entry of RelationRewards that is
// not an object is passed over, while an object is appended even when its fields are missing, with
// the defaults in their place.
void ReadReward(const Fields& f, UniversalReward& reward) {
    f.Read("ExperienceReward", reward.ExperienceReward);
    f.Read("MoneyReward", reward.MoneyReward);
    f.Read("RewardInGems", reward.RewardInGems);
    f.Read("ItemRewardID", reward.ItemRewardID);
    if (const Json* changes = f.Array("RelationRewards")) {
        for (size_t i = 0; i < changes->size(); ++i) {
            const Json& change = (*changes)[i];
            if (!change.is_object()) continue;
            // The label carries the position in the file, which can differ from the position in
            // the result: if entry 0 was passed over, entry 1 is logged as [1] but stored at index
            // 0.
            const Fields c(change, f.Where() + " RelationRewards[" + std::to_string(i) + "]");
            FactionRelationReward entry;
            c.Read("Faction", entry.Faction);
            c.Read("ChangeRelationValue", entry.ChangeRelationValue);
            reward.RelationRewards.push_back(entry);
        }
    }
}

// Builds the step for an exact, case-sensitive kind name and fills the fields that belong to that
// kind. The fields common to all steps and the links are set by ReadQwest afterwards. An unknown
// or empty kind gives null, which makes ReadQwest drop the whole mission, so a new kind must be
// added here before files can use it.
std::unique_ptr<BaseTask> MakeTask(const std::string& kind, const Fields& f) {
    if (kind == "ReachPointTask") {
        auto task = std::make_unique<ReachPointTask>();
        f.Read("PointPosition", task->PointPosition);
        f.Read("AdditionalPointRadius", task->AdditionalPointRadius);
        return task;
    }
    // LeaveACarAtPointTask is a DriveToPointTask with two more fields. Those are read while the
    // pointer still has the derived type; the shared ones are then read once through the base
    // pointer.
    if (kind == "DriveToPointTask" || kind == "LeaveACarAtPointTask") {
        std::unique_ptr<DriveToPointTask> task;
        if (kind == "DriveToPointTask") {
            task = std::make_unique<DriveToPointTask>();
        } else {
            auto leave = std::make_unique<LeaveACarAtPointTask>();
            f.Read("LeaveRange", leave->Range);
            f.Read("AtPointDialog", leave->AtPointDialog);
            task = std::move(leave);
        }
        f.Read("PointPosition", task->PointPosition);
        f.Read("VehicleName", task->SpecificVehicleName);
        f.Read("PointRadius", task->PointRadius);
        f.Read("VehicleType", task->VehicleType);
        return task;
    }
    if (kind == "CollectItemsTask") {
        auto task = std::make_unique<CollectItemsTask>();
        f.Read("ItemCount", task->InitialCountToCollect);
        f.Read("QwestPickupType", task->PickupType);
        // The file format spells this key without the "r". With another spelling here the key
        // would count as missing, and the default would be used without a log line.
        f.Read("TagetFaction", task->TargetFaction);
        f.Read("MarksCount", task->MarksCount);
        f.Read("MarksTypeNPC", task->MarksTypeNPC);
        f.Read("MarksTypePickUp", task->MarksTypePickUp);
        return task;
    }
    if (kind == "ComboTask") {
        auto task = std::make_unique<ComboTask>();
        f.Read("WeaponDependent", task->WeaponDependent);
        f.Read("RequiredWeapon", task->RequiredWeapon);
        f.Read("RequiredComboCount", task->RequiredComboCount);
        return task;
    }
    if (kind == "BuyGameItemTask") {
        auto task = std::make_unique<BuyGameItemTask>();
        f.Read("ItemID", task->ItemID);
        f.Read("AddMoneyBeforeStartTask", task->AddMoneyBeforeStartTask);
        f.Read("InGems", task->InGems);
        return task;
    }
    if (kind == "CounterTask") {
        auto task = std::make_unique<CounterTask>();
        f.Read("Counts", task->TaskChecksCount);
        return task;
    }
    if (kind == "TeleportPlayerToPositionTask") {
        auto task = std::make_unique<TeleportPlayerToPositionTask>();
        f.Read("TargetPosition", task->targetPosition);
        glm::vec3 degrees{0.f};
        f.Read("TargetRotation", degrees);
        // The file holds degrees around x, y and z, but glm builds a quaternion from radians. For
        // example [0, 90, 0] becomes about 1.571 around y, a quaternion with w and y near 0.707.
        // Without the key the angles stay zero, which gives no rotation.
        task->targetRotarion = glm::quat(glm::radians(degrees));
        return task;
    }
    if (kind == "StealAVehicleTask") {
        auto task = std::make_unique<StealAVehicleTask>();
        f.Read("VehicleName", task->SpecificVehicleName);
        f.Read("VehicleType", task->VehicleType);
        f.Read("MarksCount", task->countVisualMarks);
        f.Read("MarksType", task->markVisualType);
        return task;
    }
    if (kind == "RaceTask") {
        auto task = std::make_unique<RaceTask>();
        f.Read("RaceNumber", task->RaceNumber);
        f.Read("MinPlaceForWin", task->MinPlaceForWin);
        f.Read("MarksType", task->MarkVisualType);
        if (const Json* rewards = f.Array("Rewards"))
            for (size_t i = 0; i < rewards->size(); ++i) {
                const Fields r((*rewards)[i], f.Where() + " Rewards[" + std::to_string(i) + "]");
                // A bad entry still takes its place with a default reward, so later ones do not
                // move up. With three entries of which the second is a number, the third stays at
                // index 2 and is still paid for third place.
                UniversalReward reward;
                if ((*rewards)[i].is_object()) ReadReward(r, reward);
                else engine::Log::Error(r.Where() + ": a reward should be an object; this place pays nothing");
                task->Rewards.push_back(reward);
            }
        // The lower bound of 0 matters because a negative count cast to size_t would become huge
        // and trigger the message for any list. A short list is reported, but the race is kept.
        if (task->Rewards.size() < size_t(std::max(task->MinPlaceForWin, 0)))
            engine::Log::Error(f.Where() + ": " + std::to_string(task->Rewards.size()) + " rewards for " +
                               std::to_string(task->MinPlaceForWin) + " winning places; the places without one pay nothing");
        return task;
    }
    if (kind == "MassacreTask") {
        auto task = std::make_unique<MassacreTask>();
        f.Read("WeaponItemID", task->WeaponItemID);
        f.Read("RequiredVictimsCount", task->RequiredVictimsCount);
        f.Read("MarksTypeNPC", task->MarksTypeNPC);
        f.Read("MarksCount", task->MarksCount);
        return task;
    }
    return nullptr;
}

// One mission and its steps; none (logged) when it cannot run.
std::unique_ptr<Qwest> ReadQwest(const Json& node, const std::string& where) {
    if (!node.is_object()) {
        engine::Log::Error(where + ": a mission should be an object, not " + engine::JsonExcerpt(node) + "; left out");
        return nullptr;
    }
    const Fields f(node, where);
    std::string name;
    f.Read("Name", name);
    // The name identifies the mission in the duplicate check of ReadList and in the saved status,
    // so it cannot be empty. A "Name" of the wrong kind leaves the string empty and ends here as
    // well.
    if (name.empty()) {
        engine::Log::Error(where + ": a mission without a \"Name\"; left out");
        return nullptr;
    }
    const std::string at = where + " \"" + name + "\"";

    // These three lists grow together, so index i means the same step in all of them. The names
    // and nodes serve the linking pass below; the nodes point into the parsed JSON, which outlives
    // this call.
    std::vector<std::unique_ptr<BaseTask>> tasks;
    std::vector<std::string> names;
    std::vector<const Json*> nodes;
    // A missing or wrong "Tasks" gives null, so the loop does not run and the check for at least
    // one step rejects the mission.
    const Json* list = Fields(node, at).Array("Tasks");
    for (size_t i = 0; list && i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string stepAt = at + " Tasks[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            engine::Log::Error(stepAt + ": a step should be an object; the mission is left out");
            return nullptr;
        }
        const Fields s(entry, stepAt);
        std::string kind, stepName;
        s.Read("Kind", kind);
        s.Read("Name", stepName);
        std::unique_ptr<BaseTask> task = MakeTask(kind, s);
        if (!task) {
            engine::Log::Error(stepAt + ": unknown step kind \"" + kind + "\"; the mission is left out");
            return nullptr;
        }
        s.Read("TaskText", task->TaskText);
        s.Read("AdditionalTimer", task->AdditionalTimer);
        s.Read("DialogData", task->DialogData);
        s.Read("EndDialogData", task->EndDialogData);
        // Links neighbours in file order: steps A, B, C become A-B-C in both directions. The raw
        // pointers stay good when the vector grows or is moved, because the steps themselves stay
        // where they are on the heap.
        if (!tasks.empty()) {
            tasks.back()->NextTask = task.get();
            task->PrevTask = tasks.back().get();
        }
        tasks.push_back(std::move(task));
        // A step without a name can be linked by its index as text: the third step, if unnamed, is
        // "2".
        names.push_back(stepName.empty() ? std::to_string(i) : stepName);
        nodes.push_back(&entry);
    }
    if (tasks.empty()) {
        engine::Log::Error(at + ": a mission needs at least one step; left out");
        return nullptr;
    }
    // Links written in the file win over the order of the steps; a counter's return step is
    // a link of its own, which it cannot do without.
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Links are resolved in a second pass, once all steps exist, so that a step can name one
        // that comes later in the file.
        const Fields s(*nodes[i], at);
        auto* counter = dynamic_cast<CounterTask*>(tasks[i].get());
        for (const char* key : {"NextTask", "PrevTask", "ReturnTask"}) {
            const bool returning = std::string_view(key) == "ReturnTask";
            if (returning && !counter) continue;
            if (!s.Has(key)) {
                if (!returning) continue;
                engine::Log::Error(at + " " + names[i] + ": a counter step needs a \"ReturnTask\"; the mission is left out");
                return nullptr;
            }
            std::string linked;
            s.Read(key, linked);
            BaseTask* target = nullptr;
            // An empty "NextTask" or "PrevTask" cuts the link, replacing the one from file order
            // with null. An empty "ReturnTask" goes through the search as well and fails there,
            // because no entry of names is empty.
            if (!linked.empty() || returning) {
                // If two steps share a name, the first one in file order is taken.
                for (size_t j = 0; j < names.size() && !target; ++j)
                    if (names[j] == linked) target = tasks[j].get();
                if (!target) {
                    engine::Log::Error("TaskNode-Task corresponding failed " + name + "->" + names[i] + "(" +
                                       std::to_string(i) + ")-" + linked + "(-1) ; the mission is left out");
                    return nullptr;
                }
            }
            // One side of a link is set at a time. In A, B, C, giving A the "NextTask" C leaves
            // C's PrevTask at B unless C's own entry changes it.
            if (returning) counter->ReturnTask = target;
            else (std::string_view(key) == "NextTask" ? tasks[i]->NextTask : tasks[i]->PrevTask) = target;
        }
    }

    // The steps now belong to the mission. From here on the local tasks list must not be used,
    // though the links between the steps remain valid.
    auto qwest = std::make_unique<Qwest>(std::move(tasks));
    qwest->Name = name;
    f.Read("QwestTitle", qwest->QwestTitle);
    if (const Json* rewards = f.Object("Rewards")) ReadReward(Fields(*rewards, at + " Rewards"), qwest->Rewards);
    f.Read("ShowQwestCompletePanel", qwest->ShowQwestCompletePanel);
    f.Read("TimerValue", qwest->TimerValue);
    f.Read("RepeatableQuest", qwest->RepeatableQuest);
    f.Read("MMMarkId", qwest->MMMarkId);
    f.Read("StartDialog", qwest->StartDialog);
    f.Read("EndDialog", qwest->EndDialog);
    f.Read("StartPosition", qwest->StartPosition);
    f.Read("AdditionalPointRadius", qwest->AdditionalStartPointRadius);
    return qwest;
}

// The missions of `list` and, depth first, those below each.
void ReadList(const Json& list, const std::string& where, Qwest* parent, QwestFile& file, std::map<std::string, bool>& names) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        std::unique_ptr<Qwest> qwest = ReadQwest(list[i], at);
        // The children are read further down, so a mission left out here takes everything below it
        // along.
        if (!qwest) continue;
        // The same map is passed through the whole recursion, so names must be unique across the
        // file, not just among siblings. The first in depth-first order is kept, and a later one
        // is dropped with its children.
        if (names.contains(qwest->Name)) {
            engine::Log::Error(at + ": a second mission named \"" + qwest->Name + "\"; left out");
            continue;
        }
        names[qwest->Name] = true;
        // The plain pointer is taken before the move below empties qwest. Storing the mission
        // before its children are read keeps parents ahead: A with child B, followed by C, gives
        // all = A, B, C and roots = A, C.
        Qwest* read = qwest.get();
        read->ParentQwest = parent;
        if (parent) parent->QwestTree.push_back(read);
        else file.roots.push_back(read);
        file.all.push_back(std::move(qwest));
        if (const Json* children = Fields(list[i], at).Array("Children"))
            ReadList(*children, at + " \"" + read->Name + "\" Children", read, file, names);
    }
}

}  // namespace

// On failure the result is empty but usable, and the reason is in the log. The parsed JSON lives
// until this function returns, which covers the references and pointers the readers hold; the
// missions keep copies of the values.
QwestFile QwestFile::Read(std::string_view text, std::string_view fileName) {
    QwestFile file;
    const std::string where(fileName);
    std::string error;
    const std::optional<Json> parsed = engine::ParseJsonText<Json>(text, error);
    if (!parsed) {
        engine::Log::Error(where + ": the missions cannot be read (" + error + "); the scene has none");
        return file;
    }
    if (!parsed->is_object()) {
        engine::Log::Error(where + ": the missions should be an object; the scene has none");
        return file;
    }
    const Json* list = Fields(*parsed, where).Array("Qwests");
    if (!list) {
        engine::Log::Error(where + ": no \"Qwests\" list; the scene has none");
        return file;
    }
    std::map<std::string, bool> names;
    ReadList(*list, where + " Qwests", nullptr, file, names);
    return file;
}

}  // namespace game
