/*
 * A small non-modal dialog showing what is read, a progress bar and a Cancel button. The bar is
 * busy until setShare gives a known share. Cancel, and Esc through QDialog, reach reject, which
 * only records the request for cancelled() and leaves the window open.
 */
#include "forms/internal/ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {
namespace {

const int Steps = 1000;

} // namespace

ProgressWindow::ProgressWindow(const QString& subject, QWidget* over)
    : QDialog(over, Qt::Dialog | Qt::WindowTitleHint), m_bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("ReadProgress"));
    setWindowTitle(QStringLiteral("Vexorin"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Reading %1").arg(subject), this);
    label->setObjectName(QStringLiteral("ReadProgressFile"));
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    m_bar->setObjectName(QStringLiteral("ReadProgressBar"));
    m_bar->setAccessibleName(label->text());
    // A range of 0 to 0 makes QProgressBar show a busy indicator.
    m_bar->setRange(0, 0);
    m_bar->setMinimumWidth(280);
    layout->addWidget(m_bar);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ReadProgressCancel"));
    cancel->setAutoDefault(true);
    // As default button, Enter presses Cancel too.
    cancel->setDefault(true);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &ProgressWindow::reject);
    cancel->setFocus();
}

void ProgressWindow::setShare(double share) {
    if (share < 0) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, Steps);
    // The share is scaled to the 1000 steps and truncated: 0.25 gives 250, 0.9995 gives 999.
    m_bar->setValue(static_cast<int>(share * Steps));
}

void ProgressWindow::reject() {
    // The window stays until the read has ended, so that it does not seem over before it is.
    m_cancelled = true;
}

} // namespace forms
