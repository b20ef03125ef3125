/*
 * Pairs an enum of fixed numbers with a constexpr table of its member names; EnumMembers hands the
 * table out as a span. Enum and table are separate lists that nothing here checks against each
 * other, so a new kind needs a line in both.
 */
#pragma once
// Kinds of quest item a mission asks the player to pick up; the message log shows the kind's
// name when one is taken.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// Values are written out, so reordering the lines changes no member's number.
enum class QwestPickupType : int32_t {
    Phone = 0,
    Drug = 1,
    Alcohol = 2,
    Ball = 3,
    Book = 4,
    CameraItem = 5,
    Case = 6,
    Cigars = 7,
    CrossItem = 8,
    DocumentsFolder = 9,
    Dynamics = 10,
    FlashCard = 11,
    Hamster = 12,
    KeyCard = 13,
    Nipple = 14,
    Note_book = 15,
    Paper = 16,
};

inline constexpr engine::EnumEntry<QwestPickupType> kQwestPickupTypeNames[] = {
    {QwestPickupType::Phone, "Phone"},
    {QwestPickupType::Drug, "Drug"},
    {QwestPickupType::Alcohol, "Alcohol"},
    {QwestPickupType::Ball, "Ball"},
    {QwestPickupType::Book, "Book"},
    {QwestPickupType::CameraItem, "CameraItem"},
    {QwestPickupType::Case, "Case"},
    {QwestPickupType::Cigars, "Cigars"},
    {QwestPickupType::CrossItem, "CrossItem"},
    {QwestPickupType::DocumentsFolder, "DocumentsFolder"},
    {QwestPickupType::Dynamics, "Dynamics"},
    {QwestPickupType::FlashCard, "FlashCard"},
    {QwestPickupType::Hamster, "Hamster"},
    {QwestPickupType::KeyCard, "KeyCard"},
    {QwestPickupType::Nipple, "Nipple"},
    {QwestPickupType::Note_book, "Note_book"},
    {QwestPickupType::Paper, "Paper"},
};
// The parameter has no name because only its type counts: it picks this overload among the
// EnumMembers functions of other enums.
constexpr std::span<const engine::EnumEntry<QwestPickupType>> EnumMembers(QwestPickupType) {
    return kQwestPickupTypeNames;
}

}  // namespace game
