// The message box and the mouse pointer, as a handler uses them.
#include "tests/forms/FormsDriver.h"
#include "tests/forms/TestForms.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/QtPrinters.h"

#include "forms/MsgBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

using formstest::JournalForm;
using testsupport::GuiDriver;

namespace {

// The fixture inherits the registration of form "A" and the cleared journal from JournalFormTest.
class MsgBoxTest : public formstest::JournalFormTest {};

TEST_F(MsgBoxTest, TheHandlerWaitsUntilOkIsPressed) {
    formstest::runForms("A", [](GuiDriver& gui) {
        // Command2 is the OK button, which runs onOk. "before" and "after" in the journal show
        // whether MsgBox returns before its box is answered.
        a().onOk = [] {
            JournalForm::journal() << "before";
            forms::MsgBox("Data not Found");
            JournalForm::journal() << "after";
        };
        gui.click(a(), "Command2");
        QMessageBox* box = GuiDriver::messageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Data not Found");
        EXPECT_EQ(box->windowTitle(), "Vexorin");
        // A screen reader reads it as an alert with its text.
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
        // Either the accessible name or the description may carry the text; the test accepts both.
        EXPECT_TRUE(alert->text(QAccessible::Name).contains("Data not Found") ||
                    alert->text(QAccessible::Description).contains("Data not Found"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front(), box->button(QMessageBox::Ok));
        EXPECT_TRUE(box->isModal());
        // Events are processed for 100 ms and "after" is still absent, so MsgBox keeps the handler
        // waiting while the box is open.
        gui.pause(std::chrono::milliseconds(100));
        EXPECT_FALSE(JournalForm::journal().contains("after")); // still waiting
        gui.answerMessageBox();
        // Once answered, the box is gone and the handler has run on to its end.
        EXPECT_EQ(GuiDriver::messageBox(), nullptr);
        EXPECT_TRUE(JournalForm::journal().contains("after"));
    });
}

// The recorder answers each box as it appears. The three boxes are taken one after another, and
// the markup in the second is kept as literal text.
TEST_F(MsgBoxTest, TheRecorderAnswersEveryBoxInOrderAndTextsStayPlain) {
    formstest::runForms("A", [](GuiDriver& gui) {
        testsupport::MessageBoxRecorder messages;
        a().onOk = [] {
            forms::MsgBox("DataBase not Open");
            forms::MsgBox("<b>Table not Open</b>");
            forms::MsgBox("Data not Found");
        };
        gui.click(a(), "Command2");
        // Each MsgBox waits until it is answered, so all three are recorded only when the handler
        // has run through.
        ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() == 3; }));
        EXPECT_EQ(messages.texts(), (QStringList{"DataBase not Open", "<b>Table not Open</b>", "Data not Found"}));
        for (const auto& seen : messages.seen()) {
            EXPECT_EQ(seen.title, "Vexorin");
            EXPECT_EQ(seen.icon, QMessageBox::Warning);
            EXPECT_EQ(seen.buttons, (QStringList{"OK"}));
        }
    });
}

TEST_F(MsgBoxTest, MousePointer11ShowsTheWaitCursorAnd0TheDefault) {
    formstest::runForms("A", [](GuiDriver& gui) {
        JournalForm& form = a();
        Qt::CursorShape during = Qt::ArrowCursor;
        form.onOk = [&] {
            // The cursor is read inside the handler, where pointer 11 has just been set.
            form.setMousePointer(11);
            during = form.window()->cursor().shape();
        };
        EXPECT_EQ(form.MousePointer(), 0);
        gui.click(form, "Command2");
        EXPECT_EQ(during, Qt::WaitCursor);
        // The pointer stays 11 after the handler returns; only the explicit set to 0 brings back
        // the arrow.
        EXPECT_EQ(form.MousePointer(), 11);
        form.setMousePointer(0);
        EXPECT_EQ(form.MousePointer(), 0);
        EXPECT_EQ(form.window()->cursor().shape(), Qt::ArrowCursor);
    });
}

} // namespace
