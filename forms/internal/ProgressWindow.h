// The small window over the waiting form while a long read goes on: the name
// of what is read, a progress bar (a busy bar while the share is unknown) and
// a Cancel button; Cancel or Esc asks to stop.
//
// Internal to forms/: shown by forms::Wait.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace forms {

class ProgressWindow : public QDialog {
public:
    ProgressWindow(const QString& subject, QWidget* over);

    // share from 0 to 1; negative: unknown.
    void setShare(double share);
    bool cancelled() const { return m_cancelled; }

protected:
    void reject() override;

private:
    QProgressBar* m_bar;
    bool m_cancelled = false;
};

} // namespace forms
