/*
 * Supplies the non-template parts of the field codecs: the wording for JSON kinds used in error
 * messages, and the Euler conversions that keep engine/math/Quaternion.h out of the header.
 */
#include "engine/core/FieldCodec.h"

#include "engine/math/Quaternion.h"

namespace engine {

std::string JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        // Kinds left over, such as the library's binary and discarded values, end here.
        default: return "an unsupported value";
    }
}

glm::quat QuatFromEulerDegrees(const glm::vec3& e) { return Quaternion::Euler(e); }

glm::vec3 EulerDegreesFromQuat(const glm::quat& q) { return Quaternion::EulerAngles(q); }

}  // namespace engine
