/*
 * Moves records between C++ objects and value text. Describe fills a SaveType with type-erased
 * functions, so that code holding only a SaveType and a void pointer can make, write and read an
 * instance. A record held by value has its fields written or read in place, while one held by a
 * shared pointer goes through detail::WriteRecordObject and detail::ReadRecordObject. On reading,
 * "$type" picks the type to build, and that type's upcasts turn the erased pointer into the
 * declared one.
 */
#pragma once
// Codecs of records: by value (an object by member name, in declaration order) and held by a
// shared pointer (a class instance: none, shared within one value text through "$id" and
// "$ref", and of its run-time type when that is a registered type derived from the declared
// one).

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "game/runtime/SaveCodecCore.h"

namespace game {

namespace detail {
template <class T>
void WriteBoxedRecord(const ObjectValue& v, ValueWriter& w) {
    // One address serves as both identity and field source, so the shared pointer must hold an
    // object of exactly the type v.Type() names.
    const void* object = v.Shared().get();
    WriteRecordObject(*v.Type(), object, object, true, w);
}
template <class T>
bool ReadBoxedRecord(const Json& j, ValueReader& r, ObjectValue& out) {
    const SaveType& type = SaveTypeOf<T>();
    std::shared_ptr<void> object = ReadRecordObject(type, j, r);
    if (!object) return false;
    out = ObjectValue(type, std::move(object));
    return true;
}
}  // namespace detail

template <class T>
struct SaveCodec<T, std::enable_if_t<IsSaveRecord<T>>> : PlainCodec {
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Record;
        // Other types keep a null make; without this test make_shared would not compile for them.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        // The static_cast from void adjusts nothing, so the caller must pass the address of a T
        // itself, not of one of its base parts.
        t.writeFields = [](const void* object, ValueWriter& w, bool& first) {
            detail::WriteRecordFields(*static_cast<const T*>(object), w, first);
        };
        t.readFields = [](void* object, const Json& j, ValueReader& r) {
            detail::ReadRecordFields(*static_cast<T*>(object), j, r);
        };
        // The entry for T itself lets FindUpcast succeed when the stored and the declared type are
        // the same, which the shared pointer's Read relies on.
        t.upcasts.push_back({typeid(T), &detail::UpcastTo<T, T>});
        t.writeBoxed = &detail::WriteBoxedRecord<T>;
        t.readBoxed = &detail::ReadBoxedRecord<T>;
    }
    static void Write(const T& v, ValueWriter& w) {
        bool first = true;
        w.out += '{';
        detail::WriteRecordFields(v, w, first);
        w.out += '}';
    }
    static void WriteTyped(const T& v, ValueWriter& w) {
        bool first = true;
        w.out += '{';
        detail::WriteRecordFields(v, w, first);
        // A record that wrote no members leaves first true, so no stray comma precedes the type
        // member.
        if (!first) w.out += ',';
        detail::AppendTypeMember(w.out, SaveTypeName<T>());
        w.out += '}';
    }
    static bool Read(const Json& j, T& out, ValueReader& r) {
        if (!j.is_object()) return false;
        detail::ReadRecordFields(out, j, r);
        return true;
    }
};

// A record with identity (a class instance): none, shared within one value text, and possibly
// of a registered type derived from R.
template <class R>
struct SaveCodec<std::shared_ptr<R>> {
    static_assert(IsSaveRecord<R>, "only records are held by shared pointers in the save format");
    static constexpr bool kReadsTypeRecord = true;
    static constexpr bool kCanonical = false;

    // The pointer form borrows the record's name and assembly; it sets no make or field functions
    // of its own.
    static void Describe(SaveType& t) {
        t.kind = SaveKind::Record;
        t.name = SaveTypeOf<R>().name;
        t.assembly = SaveTypeOf<R>().assembly;
    }
    static void Write(const std::shared_ptr<R>& p, ValueWriter& w) { WriteHeld(p, false, w); }
    static void WriteTyped(const std::shared_ptr<R>& p, ValueWriter& w) { WriteHeld(p, true, w); }

    static bool Read(const Json& j, std::shared_ptr<R>& out, ValueReader& r) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_object()) return false;
        if (auto ref = j.find("$ref"); ref != j.end()) {
            const ValueReader::Held* held = detail::DereferenceHeld(*ref, r);
            if (!held) return false;
            // The object may have been read under another declared type, so the cast starts from
            // the type it was held as. The void pointer must go through this cast before it is
            // treated as an R, because a base part need not lie at the start of the object.
            const SaveType::Upcast* up = held->type->FindUpcast(typeid(R));
            if (!up) return false;
            out = std::static_pointer_cast<R>(up->cast(held->object));
            return true;
        }
        const SaveType* type = &SaveTypeOf<R>();
        if (auto named = j.find("$type"); named != j.end()) {
            if (!named->is_string()) return false;
            type = SaveTypes::Find(named->template get_ref<const std::string&>());
            // A name that is unknown, not a record or not registered as convertible to R fails the
            // read before anything is built, and out keeps its value.
            if (!type || type->kind != SaveKind::Record || !type->FindUpcast(typeid(R))) return false;
        }
        std::shared_ptr<void> object = detail::ReadRecordObject(*type, j, r);
        if (!object) return false;
        // FindUpcast cannot be null here: a named type was checked above, and R lists itself.
        out = std::static_pointer_cast<R>(type->FindUpcast(typeid(R))->cast(object));
        return true;
    }

private:
    static void WriteHeld(const std::shared_ptr<R>& p, bool typed, ValueWriter& w) {
        if (!p) {
            w.out += "null";
            return;
        }
        // A non-polymorphic R cannot be asked for its run-time type, so its object is written as a
        // plain R.
        const SaveType* type = &SaveTypeOf<R>();
        const void* identity = p.get();
        const void* fields = p.get();
        if constexpr (std::is_polymorphic_v<R>) {
            // The cast to void gives the address of the complete object, so one object reached
            // through two different bases keeps one identity.
            identity = dynamic_cast<const void*>(p.get());
            if (typeid(*p) != typeid(R)) {
                const SaveType* runtime = SaveTypes::Find(std::type_index(typeid(*p)));
                // Writing an unregistered derived object as an R would silently lose its own
                // members, so this throws instead.
                if (!runtime || !runtime->writeFields) detail::ThrowUnnamed(typeid(*p).name());
                type = runtime;
                fields = identity;
                typed = true;  // the run-time type differs from the declared one
            }
        }
        detail::WriteRecordObject(*type, identity, fields, typed, w);
    }
};

}  // namespace game
