// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: the language of Qt's own
// texts (a scroll bar's context menu, the standard buttons).

// Qt's texts in Russian, from Qt's own catalogue, whatever the user's
// locale: the program's own texts are Russian too. Where the catalogue is
// not installed, Qt's English stays.
void InstallRussianTranslations();
