#pragma once
// Builds a form's controls from its stored layout. Internal to the platform.
#include "platform/LayoutReader.h"

class TForm;
class TControl;

class TFormLoader {
public:
    explicit TFormLoader(TForm& AForm) : FForm(AForm) {}
    // Raises ELayoutError naming the line and what it chokes on.
    void Load();

private:
    void LoadForm(const TLayoutObject& Object);
    void LoadControl(const TLayoutObject& Object);
    void Scale();
    void ApplyToWindow();
    TForm& FForm;
    int FLastLine = 0;
};
