// SPDX-License-Identifier: MIT
#pragma once
// The error classes of the platform's runtime. Handlers never catch these:
// the platform does, where it delivered the event, and shows the text.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string Message);
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// Floating-point faults: raised instead of producing infinities or NaNs.
class EMathError : public Exception { using Exception::Exception; };
class EZeroDivide : public EMathError { using EMathError::EMathError; };
class EOverflow : public EMathError { using EMathError::EMathError; };
class EInvalidOp : public EMathError { using EMathError::EMathError; };

// Integer overflow and an index or value outside its declared range.
class EIntOverflow : public Exception { using Exception::Exception; };
class ERangeError : public Exception { using Exception::Exception; };

// A wrong call of a control (an empty range, say).
class EInvalidOperation : public Exception { using Exception::Exception; };
