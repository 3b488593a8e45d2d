// A list box as a clerk uses it: long lines scrolled sideways, lines that hold
// control or right-to-left characters kept on one line with their columns, and
// the selected lines, or all of them, copied.
#include "tests/forms/FormsDriver.h"
#include "tests/support/ListWidgets.h"
#include "tests/support/QtPrinters.h"

#include "forms/ListBox.h"
#include "forms/internal/LineDelegate.h"
#include "forms/internal/ListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using testsupport::GuiDriver;

namespace {

// A form named "Lister" holding one list box, List1, in an 8.25-point Courier New font; the tests
// reach it only through the fixture's list().
class Lister : public forms::Form {
public:
    Lister() : Form("Lister") {}
    forms::ListBox* List1 = nullptr;

protected:
    void createControls() override {
        setCaption("Lister");
        setClientSize(5145, 3000);
        List1 = addControl<forms::ListBox>("List1", forms::TwipsRect{0, 360, 5070, 2400});
        List1->setFont("Courier New", 8.25);
    }
};

class ListBoxTest : public ::testing::Test {
protected:
    // The form is registered again before each test. List1 stays null until createControls runs,
    // so list() is called only inside the runForms callbacks.
    void SetUp() override {
        forms::Forms::registerForm("Lister", [] { return std::make_unique<Lister>(); });
    }
    static forms::ListBox& list() { return *forms::Forms::Default<Lister>("Lister").List1; }
};

// A line of fixed-width fields as the lookups build them.
QString bearingLine(const QString& partsNo, const QString& bearingNo) {
    // leftJustified pads to 20 UTF-16 units and never truncates, so a longer value stays whole and
    // pushes the later columns right. For example, ("A", "B") gives 20 + 1 + 20 + 1 + 1 = 43
    // characters.
    return partsNo.leftJustified(20) + u' ' + bearingNo.leftJustified(20) + u' ' + u'*';
}

TEST_F(ListBoxTest, TheLongestLineSetsTheHorizontalScrollBarAndTheArrowKeysScrollIt) {
    formstest::runForms("Lister", [](GuiDriver& gui) {
        forms::ListBox& box = list();
        QListView* view = testsupport::listView(box);
        QScrollBar* bar = view->horizontalScrollBar();
        // A thousand lines of 43 characters fit the list's width, so the horizontal bar has no
        // range yet.
        for (int i = 0; i < 1000; ++i)
            box.AddItem(bearingLine("90369-" + QString::number(i), "6204"));
        gui.pause();
        EXPECT_EQ(bar->maximum(), 0) << "short lines fit the list";

        // The widest line comes last, among many, as a long parts number does in a big listing.
        const QString longNumber = "90369-T0003-EXTENDED-SERIES-LONG-PARTS-NUMBER-0001";
        // This 50-character parts number with a 26-character bearing number makes a 79-character
        // line at row 1000. The 100,000 lines after it are shorter, so the bar's range must come
        // from a line in the middle of 101,001.
        box.AddItem(bearingLine(longNumber, "6204ZZ-LONG-BEARING-NUMBER"));
        for (int i = 0; i < 100'000; ++i)
            box.AddItem(bearingLine(QString::number(i), "6205"));
        gui.pause();
        const QFontMetrics metrics(view->font());
        const int longWidth = metrics.horizontalAdvance(box.List(1000));
        // GE rather than EQ allows for margins the view adds; the point is that the whole long
        // line can be scrolled into view.
        EXPECT_GE(bar->maximum(), longWidth - view->viewport()->width());
        // The long line takes the same row height as the first line, so it is neither wrapped nor
        // given a taller row.
        EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(),
                  view->visualRect(view->model()->index(1000, 0)).height());

        box.SetFocus();
        // Down makes some line current; its row is kept so the sideways keys can be shown not to
        // change it.
        gui.pressOn(view, Qt::Key_Down);
        const int row = view->currentIndex().row();
        gui.pressOn(view, Qt::Key_Right);
        gui.pressOn(view, Qt::Key_Right);
        // Each Right adds the advance of one '0'. In the fixed-width font that is every
        // character's width, so two presses give two advances.
        EXPECT_EQ(bar->value(), 2 * metrics.horizontalAdvance(u'0')) << "each arrow moves one character";
        EXPECT_EQ(view->currentIndex().row(), row) << "sideways scrolling keeps the line";
        // End moves to the last line but keeps the sideways position of two characters. Left then
        // takes one off, leaving one advance.
        gui.pressOn(view, Qt::Key_End);
        gui.pressOn(view, Qt::Key_Left);
        EXPECT_EQ(bar->value(), metrics.horizontalAdvance(u'0'));
        // 1000 + 1 + 100,000 lines give a last row of 101,000.
        EXPECT_EQ(view->currentIndex().row(), box.ListCount() - 1);

        // After Clear, one 43-character line must leave the bar with no range. The 79-character
        // line's width must not survive Clear.
        box.Clear();
        box.AddItem(bearingLine("A", "B"));
        gui.pause();
        EXPECT_EQ(bar->maximum(), 0) << "a cleared list forgets its widest line";
    });
}

// Each case's value goes into the parts-number column. The model's display and accessible texts
// must show one U+FFFD per control or formatting character, while List() must return the text
// exactly as added.
TEST_F(ListBoxTest, ControlCharactersShowAsReplacementCharactersAndTheLineKeepsItsText) {
    const struct {
        const char* name;
        QString value;
        QString shown;
    } cases[] = {
        {"tab", "62\t04", u"62\uFFFD04"_qs},
        {"line break", "62\r\n04", u"62\uFFFD\uFFFD04"_qs},
        {"right-to-left override", u"\u202E6204"_qs, u"\uFFFD6204"_qs},
        {"isolate and mark", u"\u2067A\u200F"_qs, u"\uFFFDA\uFFFD"_qs},
        {"delete and a C1 control", u"A\u007F\u0085"_qs, u"A\uFFFD\uFFFD"_qs},
        {"letters of any script stay", u"\u05D0\u05D1 caf\u00E9 \U0001F527"_qs,
         u"\u05D0\u05D1 caf\u00E9 \U0001F527"_qs},
    };
    formstest::runForms("Lister", [&cases](GuiDriver& gui) {
        forms::ListBox& box = list();
        // Row 0 is a plain line whose height every case must match. The cases therefore start at
        // row 1, hence i + 1.
        box.AddItem(bearingLine("PLAIN", "6204"));
        for (const auto& c : cases)
            box.AddItem(bearingLine(c.value, "6204"));
        gui.pause();
        QListView* view = testsupport::listView(box);
        const int plainHeight = view->visualRect(view->model()->index(0, 0)).height();
        for (int i = 0; i < std::ssize(cases); ++i) {
            const auto& c = cases[i];
            const QModelIndex index = view->model()->index(i + 1, 0);
            EXPECT_EQ(box.List(i + 1), bearingLine(c.value, "6204")) << c.name;
            // "\r\n" is two UTF-16 units and becomes two replacement characters. The shown value
            // thus has as many units as the stored one, and bearingLine pads both alike.
            EXPECT_EQ(index.data().toString(), bearingLine(c.shown, "6204")) << c.name;
            EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), bearingLine(c.shown, "6204")) << c.name;
            // An equal height shows that a line break or tab did not split the line over two rows.
            EXPECT_EQ(view->visualRect(index).height(), plainHeight) << c.name;
        }
    });
}

// All 100,000 earlier lines begin with '9'. Typing M then B must therefore jump to row 100,000,
// the only line beginning "MB".
TEST_F(ListBoxTest, TypingTheStartOfALineGoesToIt) {
    formstest::runForms("Lister", [](GuiDriver& gui) {
        forms::ListBox& box = list();
        for (int i = 0; i < 100'000; ++i)
            box.AddItem(bearingLine("90369-" + QString::number(i), "6204"));
        box.AddItem(bearingLine("MB-1", "6205"));
        QListView* view = testsupport::listView(box);
        box.SetFocus();
        gui.pause();
        gui.pressOn(view, Qt::Key_M);
        gui.pressOn(view, Qt::Key_B);
        EXPECT_EQ(view->currentIndex().row(), 100'000);
    });
}

TEST(LineDelegate, EachRunBetweenBlanksIsIsolatedWhenTheLineMayHoldRightToLeftText) {
    const struct {
        const char* name;
        QString line;
        QString painted;
    } cases[] = {
        {"Latin-1 alone as it is", u"6204ZZ      caf\u00E9 *"_qs, u"6204ZZ      caf\u00E9 *"_qs},
        {"Hebrew value before a number", u"\u05D0\u05D1  6204 *"_qs,
         u"\u2066\u05D0\u05D1\u2069  \u20666204\u2069 \u2066*\u2069"_qs},
        {"blanks around", u" \u0627 "_qs, u" \u2066\u0627\u2069 "_qs},
        {"a number with a Hebrew suffix keeps its order", u"90369-\u05D0"_qs, u"\u206690369-\u05D0\u2069"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::LineDelegate::isolatedRuns(c.line), c.painted) << c.name;
}

// The style's own painting of an item, with the delegate's text and sizes, to compare the delegate's drawing with.
class StylePaintedLine : public forms::LineDelegate {
public:
    using LineDelegate::LineDelegate;
    // Skipping LineDelegate::paint and calling the base class's paint gives the picture the style
    // itself would draw for the same item.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// A font from a file that the test command installs, which holds every character of the lines compared, so that
// no fallback font, which differs between machines, draws any of them.
QFont fontWithoutFallback() {
    // The id is static, so the file is added only once however often this is called. If the file
    // is missing, the id is -1 and families is empty, so value(0) gives an empty family, which the
    // assertion below catches.
    static const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QFont font(families.value(0), 8);
    // The isolates around the runs of a line are in no font the test command installs: none is sought for them.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

TEST_F(ListBoxTest, LinesLookAsTheStylePaintsItemsSelectedFocusedAndRightToLeftAlike) {
    const QFont font = fontWithoutFallback();
    ASSERT_FALSE(font.family().isEmpty()) << "DejaVuSans.ttf of fonts-dejavu-core is missing";
    formstest::runForms("Lister", [&font](GuiDriver& gui) {
        forms::ListBox& box = list();
        // The font is set before the lines are added, so their sizes are taken from it.
        testsupport::listView(box)->setFont(font);
        for (const QString& line :
             {bearingLine("90369-1", "6204"), bearingLine(u"90369-\u05D0"_qs, "6205"),
              bearingLine("B\t2", u"caf\u00E9"_qs), bearingLine(u"6204\u00ADZZ"_qs, "6204"), bearingLine("", "")})
            box.AddItem(line);
        QListView* view = testsupport::listView(box);
        box.SetFocus();
        gui.pause();
        // Rows 0, 1 and 2 are, in turn, a plain line, a line with a Hebrew letter, and a line with
        // a tab and an é. Each is compared while it is the current line; the other rows are in
        // every grab too.
        for (const int row : {0, 1, 2}) {
            view->setCurrentIndex(view->model()->index(row, 0));
            // Focus is asserted because the focused, current look is part of what the two grabs
            // must share.
            ASSERT_TRUE(view->hasFocus());
            const QImage drawn = view->viewport()->grab().toImage();
            QAbstractItemDelegate* delegate = view->itemDelegate();
            // The reference delegate lives on the stack. The view's own delegate is put back at
            // the end of the iteration, before `reference` is destroyed, so the view never keeps a
            // pointer to it.
            StylePaintedLine reference(nullptr, static_cast<const forms::ListModel*>(view->model()));
            view->setItemDelegate(&reference);
            const QImage styled = view->viewport()->grab().toImage();
            view->setItemDelegate(delegate);
            // QImage's operator== compares every pixel, so any difference in drawing fails.
            EXPECT_EQ(drawn, styled) << "current line " << row;
        }
    });
}

TEST_F(ListBoxTest, CtrlCAndTheContextMenuCopyTheSelectedLineOrEveryLineAfterCtrlA) {
    formstest::runForms("Lister", [](GuiDriver& gui) {
        forms::ListBox& box = list();
        for (const QString& line : {bearingLine("A-1", "6204"), bearingLine("B\t2", "6205"), bearingLine("C-3", "")})
            box.AddItem(line);
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("before");
        QListView* view = testsupport::listView(box);
        box.SetFocus();
        gui.pause();

        // Nothing is selected yet, so Ctrl+C must leave "before" on the clipboard.
        gui.pressOn(view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), "before") << "nothing selected, nothing copied";

        // Home then Down selects row 1. The copied text has U+FFFD in place of the tab, so copying
        // takes the shown text, not the stored one.
        gui.pressOn(view, Qt::Key_Home);
        gui.pressOn(view, Qt::Key_Down);
        gui.pressOn(view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), bearingLine(u"B\uFFFD2"_qs, "6205"));

        gui.pressOn(view, Qt::Key_A, Qt::ControlModifier);
        gui.pressOn(view, Qt::Key_C, Qt::ControlModifier);
        // With all three lines selected, they are joined by '\n', with no newline after the last.
        EXPECT_EQ(clipboard->text(), bearingLine("A-1", "6204") + '\n' + bearingLine(u"B\uFFFD2"_qs, "6205") + '\n' +
                                         bearingLine("C-3", ""));

        // The context menu's Copy, from the keyboard: the menu key, then Enter on "Copy".
        gui.pressOn(view, Qt::Key_End);
        clipboard->setText("before");
        // The menu key, which the window system turns into a request for the focused list's context menu;
        // sent from the event loop, where the menu then waits for the user.
        QTimer::singleShot(0, view, [view] {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4), view->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(view, &request);
        });
        ASSERT_TRUE(gui.waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The menu must hold exactly one action, "Copy".
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Copy");
        // Down makes Copy, the only action, the active one, so Return triggers it.
        gui.pressOn(menu, Qt::Key_Down);
        gui.pressOn(menu, Qt::Key_Return);
        // The clipboard is read only after the popup has closed and Copy has run.
        ASSERT_TRUE(gui.waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_EQ(clipboard->text(), bearingLine("C-3", ""));
    });
}

} // namespace
