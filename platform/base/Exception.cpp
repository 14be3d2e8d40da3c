// SPDX-License-Identifier: MIT
#include "platform/base/Exception.h"

#include <utility>

// Taken by value and moved, so a temporary's text isn't copied.
Exception::Exception(std::string Message) : FMessage(std::move(Message)) {}
