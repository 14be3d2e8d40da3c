// SPDX-License-Identifier: MIT
#include "platform/forms/application/MessageBox.h"

#include "platform/forms/application/Application.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/WidgetSet.h"

// Shows modal boxes through the widget set, over the main form's window only while that form
// exists and is visible; otherwise the box is given no parent.
void MessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon)
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    WidgetSet().ShowMessageBox(Text, Caption, Icon, main && main->Visible() ? &main->Peer() : nullptr);
}

void ShowMessage(const std::string& Text)
{
    // Before the application object exists the caption is empty.
    MessageBox(Text, Application ? Application->Title() : std::string(), mbNoIcon);
}
