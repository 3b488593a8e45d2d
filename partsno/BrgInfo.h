// BrgInfo, "BearingNo Information": the bearing list that a parts-number search
// fills while the form is hidden, then shows. Return (button, Esc or the close
// box) unloads it and shows Ptn1 again.
#pragma once

#include "forms/Form.h"

namespace forms {
class ListBox;
}

namespace partsno {

class BrgInfo : public forms::Form {
public:
    BrgInfo() : Form("BrgInfo") {}

    // The column header over List1: 88 characters.
    static QString headerCaption();

    // The controls are reached by their design names: Label1 (the header),
    // List1 (the result lines), Command1 (Return), Label2 (the legend).

    // List1, the result lines that Ptn1's search fills; throws
    // forms::FormError while the form is not loaded.
    forms::ListBox& resultList();

protected:
    void createControls() override;
    // The close box acts as Return, so the program is never left without a
    // visible window.
    void Form_CloseRequest() override;

private:
    void Return();
};

} // namespace partsno
