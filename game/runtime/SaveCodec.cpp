/*
 * Writes and reads the parts of a value text that depend on a run-time type: records with identity
 * and values held as ObjectValue. A record met twice takes two writing passes through the same
 * code: the first finds the repeats with w.seen, the second numbers them and writes later meetings
 * as "$ref". Reading mirrors this through r.ids, which holds records by "$id", so a record must
 * come before the references to it.
 */
#include "game/runtime/SaveCodec.h"

#include <stdexcept>

#include "engine/platform/Log.h"

namespace game {

bool IsReservedName(std::string_view name) {
    return name == "$ref" || name == "$id" || name == "$type" || name == "$version" || name == "$content";
}

namespace detail {

void ThrowUnnamed(const char* cppTypeName) {
    throw std::logic_error(std::string("type ") + cppTypeName + " is not registered for the save format");
}

void AppendTypeMember(std::string& out, const std::string& name) {
    out += "\"$type\":";
    AppendJsonString(out, name);
}

void BeginContent(std::string& out) { out += "{\"$content\":"; }

void EndContent(std::string& out, const std::string& name) {
    out += ',';
    AppendTypeMember(out, name);
    out += '}';
}

std::shared_ptr<void> ReadRecordObject(const SaveType& type, const Json& j, ValueReader& r) {
    if (!type.make || !j.is_object()) return nullptr;
    std::shared_ptr<void> object = type.make();
    std::string id;
    if (auto found = j.find("$id"); found != j.end() && found->is_string()) {
        id = found->get<std::string>();
        // Registered as open before the fields are read, so a reference to this record from inside
        // its own fields is recognised as a cycle.
        r.ids[id] = {&type, object, true};
    }
    type.readFields(object.get(), j, r);
    if (!id.empty()) r.ids[id].open = false;
    return object;
}

const ValueReader::Held* DereferenceHeld(const Json& ref, ValueReader& r) {
    if (!ref.is_string()) return nullptr;
    auto it = r.ids.find(ref.get<std::string>());
    if (it == r.ids.end()) return nullptr;
    if (it->second.open) {
        engine::Log::Warning("save value: a reference back to the enclosing record \"" + it->first +
                             "\" would make a cycle; it is read as none");
        return nullptr;
    }
    return &it->second;
}

void WriteRecordObject(const SaveType& type, const void* identity, const void* fields, bool typed, ValueWriter& w) {
    if (!w.numbering) {
        if (!w.seen.insert(identity).second) {  // met again: numbered in the second pass
            w.repeatFound = true;
            w.repeated.insert(identity);
            // Just a filler: once a repeat is found, JSONSerialize discards this pass's text and
            // writes the value again with numbering on.
            w.out += "{\"$ref\":\"\"}";
            return;
        }
    } else if (auto it = w.ids.find(identity); it != w.ids.end()) {
        w.out += "{\"$ref\":";
        AppendJsonString(w.out, std::to_string(it->second));
        w.out += '}';
        return;
    }
    if (typed && type.name.empty()) ThrowUnnamed(type.type.name());  // checked before anything is written
    w.out += '{';
    bool first = true;
    if (w.numbering && w.repeated.count(identity)) {
        const int id = w.nextId++;
        // Entered before writeFields, so a record that reaches itself through its fields ends in a
        // "$ref" instead of recursing without end.
        w.ids.emplace(identity, id);
        w.out += "\"$id\":";
        AppendJsonString(w.out, std::to_string(id));
        first = false;
    }
    type.writeFields(fields, w, first);
    if (typed) {
        if (!first) w.out += ',';
        AppendTypeMember(w.out, type.name);
    }
    w.out += '}';
}

bool ReadObjectValue(const Json& j, ValueReader& r, ObjectValue& out) {
    if (j.is_null()) {
        out = ObjectValue();
        return true;
    }
    if (!j.is_object()) return false;  // a plain value without its type cannot be rebuilt
    // Checked before "$type", since a written reference carries none. The result shares the object
    // already read; no second one is made.
    if (auto ref = j.find("$ref"); ref != j.end()) {
        const ValueReader::Held* held = DereferenceHeld(*ref, r);
        if (!held) return false;
        out = ObjectValue(*held->type, held->object);
        return true;
    }
    auto named = j.find("$type");
    if (named == j.end() || !named->is_string()) return false;
    const SaveType* type = SaveTypes::Find(named->get_ref<const std::string&>());
    // An unregistered name or a type without a boxed reader leaves out untouched.
    if (!type || !type->readBoxed) return false;
    return type->readBoxed(j, r, out);
}

void WriteObjectValue(const ObjectValue& value, ValueWriter& w) {
    if (value.IsNull()) {
        w.out += "null";
        return;
    }
    value.Type()->writeBoxed(value, w);
}

}  // namespace detail
}  // namespace game
