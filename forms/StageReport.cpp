/*
 * Stage move, stage message and failure report of StageReportBase.
 */
#include "forms/StageReport.h"

#include "forms/Form.h"
#include "forms/MsgBox.h"

namespace forms {

// After any failure, the stage stays Database for good.
void StageReportBase::databaseOpened() {
    if (!m_failed)
        m_stage = Stage::Table;
}

QString StageReportBase::message() const {
    return m_stage == Stage::Database ? QStringLiteral("DataBase not Open") : QStringLiteral("Table not Open");
}

void StageReportBase::report() {
    MsgBox(message());
    if (m_form)
        m_form->setMousePointer(DefaultPointer);
    m_failed = true;
}

} // namespace forms
