/*
 * Stores an exception's text, moving the string instead of copying it.
 */
#include "platform/Exception.h"

#include <utility>

Exception::Exception(std::string Message) : FMessage(std::move(Message)) {}
