#pragma once
// A modal message box. Tests route messages to a sink instead of showing a box.
#include <functional>

#include "String.h"

namespace fw {

void MsgBox(const String& message);

using MessageSink = std::function<void(const String& message)>;
void SetMessageSinkForTesting(MessageSink sink);

}  // namespace fw
