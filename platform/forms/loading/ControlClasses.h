// SPDX-License-Identifier: MIT
#pragma once
// The control classes a stored layout may name, each with its maker and
// its stored properties. Internal to the platform.
#include <string>

class TControl;
class TForm;
class TPropertyTable;

struct TControlClass {
    TControl& (*Make)(TForm& Owner);
    const TPropertyTable& Properties;
};

// Null for a class name no layout may use.
const TControlClass* FindControlClass(const std::string& ClassName);
