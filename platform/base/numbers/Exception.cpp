// SPDX-License-Identifier: MIT
#include "platform/base/numbers/Exception.h"

#include <utility>

// what() points into FMessage, so its text lives as long as the exception.
Exception::Exception(std::string Message) : FMessage(std::move(Message)) {}
