#pragma once
// A static text. It sizes itself to its caption in its form's font.
#include "platform/Control.h"

#include <string>

class TLabel : public TControl {
public:
    TLabel(TComponent* AOwner, QWidget* AParent);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

protected:
    void AdjustSize(int& AWidth, int& AHeight) override;

private:
    std::string FCaption;
};
