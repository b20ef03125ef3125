#pragma once
// The on-screen debug log of test builds: lines appended to a text label.

#include <string_view>

#include "engine/core/RefCodec.h"
#include "engine/ui/Text.h"

namespace game::UITemplate::Debug {

// The label the lines go to; none by default.
inline engine::Ref<engine::Text> logText;

// Appends a line break and the message to the label, when one is set.
void LogMessage(std::string_view message);
// Do nothing.
inline void Log(std::string_view) {}
inline void LogFormat(std::string_view) {}
inline void InitLog() {}

}  // namespace game::UITemplate::Debug
