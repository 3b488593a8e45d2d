// A one-line text box without length limit. Typed text stays as typed; pasted
// text comes without the line breaks and blanks at its ends.
#pragma once

#include "forms/Control.h"

class QLineEdit;

namespace forms {

class TextBox : public Control {
public:
    TextBox(QWidget* parent, const QString& name, const TwipsRect& rect);
    ~TextBox() override;

    QString Text() const;
    void setText(const QString& text);

private:
    QLineEdit* edit() const;
};

} // namespace forms
