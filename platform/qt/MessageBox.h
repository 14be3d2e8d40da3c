#pragma once
// Modal message boxes. They return when the user closes them.
#include <string>

enum TMessageBoxIcon { mbNoIcon, mbStop, mbInformation, mbWarning };

// One OK button; centred on the screen.
void MessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon);

// Text with the application's title as caption and no icon.
void ShowMessage(const std::string& Text);
