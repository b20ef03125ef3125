#pragma once
// A value read with the universal object type as its declared type: none, or a value of a
// registered type. Bools, numbers, strings and enumeration values are held by kind (integers
// widened to 64 bits, floats to doubles, enumerations as their number); records, arrays and
// maps are held by a shared pointer to an object of exactly their registered type, so a
// record that occurs twice in one value text is one object.
//
// Box a value with BoxValue (SaveCodec.h); take it out with BaseProfile::To<T> (numbers,
// bools, strings, enumerations) or As / AsShared (everything else).

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>

#include "game/runtime/SaveTypes.h"

namespace game {

class ObjectValue {
public:
    using Data = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, std::shared_ptr<void>>;

    ObjectValue() = default;  // none
    ObjectValue(const SaveType& type, Data data) : type_(&type), data_(std::move(data)) {}

    bool IsNull() const { return type_ == nullptr; }
    const SaveType* Type() const { return type_; }
    bool IsConvertible() const { return type_ && type_->IsConvertible(); }

    // Kind accessors; each is valid only for the matching kinds.
    bool Boolean() const { return std::get<bool>(data_); }
    int64_t Signed() const { return std::get<int64_t>(data_); }      // SByte..Int64, Enum
    uint64_t Unsigned() const { return std::get<uint64_t>(data_); }  // Byte..UInt64
    double Floating() const { return std::get<double>(data_); }      // Single, Double
    const std::string& String() const { return std::get<std::string>(data_); }
    // Records, arrays and maps: the held object.
    const std::shared_ptr<void>& Shared() const { return std::get<std::shared_ptr<void>>(data_); }

    // The held object when it is exactly a T; nullptr otherwise.
    template <class T>
    const T* As() const {
        if (!type_ || type_->IsConvertible() || type_->type != typeid(T)) return nullptr;
        return static_cast<const T*>(Shared().get());
    }

    // The held record as an R (its own type or a registered base); none otherwise.
    template <class R>
    std::shared_ptr<R> AsShared() const {
        if (!type_ || type_->kind != SaveKind::Record) return nullptr;
        const SaveType::Upcast* up = type_->FindUpcast(typeid(R));
        return up ? std::static_pointer_cast<R>(up->cast(Shared())) : nullptr;
    }

private:
    const SaveType* type_ = nullptr;
    Data data_;
};

}  // namespace game
