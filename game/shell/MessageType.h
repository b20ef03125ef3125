/*
 * Defines the message kinds as fixed integers and pairs each with its name in a table that
 * EnumMembers hands out by type.
 */
#pragma once
// Kinds of line the message log shows, each with its format ("{0}" stands for the caller's
// text) and its colour.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/math/Color.h"

namespace game {

// The values are written out, so reordering the lines does not renumber a kind. A new kind also
// needs a format and a colour in InGameLogManager's constructor.
enum class MessageType : int32_t {
    Money = 0,
    HealthPack = 1,
    Item = 2,
    Bullets = 3,
    QuestItem = 4,
    QuestStart = 5,
    QuestFinished = 6,
    QuestFailed = 7,
    SitInCar = 8,
    AddQuestTime = 9,
    RadioName = 10,
    Enegry = 11,
    Experience = 12,
    Gems = 13,
    Collect = 14,
    NegativeMoney = 15,
};

// Kept by hand beside the enum: a kind without a row here is absent from what EnumMembers returns.
inline constexpr engine::EnumEntry<MessageType> kMessageTypeNames[] = {
    {MessageType::Money, "Money"},
    {MessageType::HealthPack, "HealthPack"},
    {MessageType::Item, "Item"},
    {MessageType::Bullets, "Bullets"},
    {MessageType::QuestItem, "QuestItem"},
    {MessageType::QuestStart, "QuestStart"},
    {MessageType::QuestFinished, "QuestFinished"},
    {MessageType::QuestFailed, "QuestFailed"},
    {MessageType::SitInCar, "SitInCar"},
    {MessageType::AddQuestTime, "AddQuestTime"},
    {MessageType::RadioName, "RadioName"},
    {MessageType::Enegry, "Enegry"},
    {MessageType::Experience, "Experience"},
    {MessageType::Gems, "Gems"},
    {MessageType::Collect, "Collect"},
    {MessageType::NegativeMoney, "NegativeMoney"},
};
// The argument only selects the overload; its value is ignored.
constexpr std::span<const engine::EnumEntry<MessageType>> EnumMembers(MessageType) { return kMessageTypeNames; }

}  // namespace game
