#pragma once
// Editor-set fields. A type declares its fields (and the methods that may be called by name)
// once, in declaration order (methods take nothing, or the float of the event calling them):
//
//   template <class V> static void DescribeFields(V& v) {
//       Base::DescribeFields(v);            // where the base's fields go
//       v.Field("Speed", &Rotator::Speed);
//       v.Method("Spin", &Rotator::Spin);
//   }
//
// Every operation on fields (content loading, template copies, reference remapping, the save
// format) is a visitor over this one declaration.

#include <concepts>
#include <string_view>

namespace engine {

// Visitors derive from this to ignore what they do not handle.
struct FieldVisitorBase {
    template <class C, class R>
    void Method(const char*, R (C::*)()) {}
    // A method that takes the value of the event calling it (a slider's new value).
    template <class C, class R>
    void Method(const char*, R (C::*)(float)) {}
};

struct ProbeVisitor : FieldVisitorBase {
    template <class C, class M>
    void Field(const char*, M C::*) {}
};

template <class T>
concept HasFields = requires(ProbeVisitor& v) { T::DescribeFields(v); };

}  // namespace engine
