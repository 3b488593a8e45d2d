// What the Information command reads of the car it runs for: the hidden labels
// of the parts list page it runs on and the choices of Car Select. The parts
// list page provides it; carinfo/ cannot see the car lookup's forms.
#pragma once

#include <QString>

namespace carinfo {

class ListedCar {
public:
    // Each read goes to the control anew; it throws forms::FormError where the
    // control cannot be read.
    virtual QString carNumber() = 0;   // the page's Label2
    virtual QString carClass() = 0;    // the page's Label3
    virtual QString maker() = 0;       // the page's Label4
    virtual QString chosenMaker() = 0; // the text of Car Select's maker list
    virtual QString chosenModel() = 0; // the text of Car Select's model list

protected:
    ~ListedCar() = default;
};

} // namespace carinfo
