/*
 * Checks by pixels that a heading label's titles stand over the columns of a list, and tells
 * whether a widget shows a keyboard focus. expectTitlesOverColumns appends a ruler line of "X"
 * marks to the list, grabs the form's window as one image, finds the dark columns of the heading
 * and of the ruler row with inkRuns, and joins the heading's runs into one title per column with
 * titlesOf. Every position compared is in image pixels: widget rectangles are scaled by the
 * image's device pixel ratio first.
 */
#include "tests/support/ClerkView.h"

#include "forms/Label.h"
#include "forms/ListBox.h"
#include "tests/support/ListWidgets.h"

#include <QFontMetricsF>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>

namespace testsupport {
namespace {

// A stretch of image columns in image pixels, start and end both inclusive.
struct Run {
    int start;
    int end; // last ink column
};

// The runs of ink in area of image, columns with a dark pixel, split where at least gap columns are blank.
std::vector<Run> inkRuns(const QImage& image, const QRect& area, double gap) {
    std::vector<Run> runs;
    int blank = 0;
    // A column is ink when any pixel of the area in it has a gray below 128; blank counts the
    // blank columns since the last ink.
    for (int x = area.left(); x <= area.right(); ++x) {
        bool ink = false;
        for (int y = area.top(); y <= area.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink) {
            ++blank;
            continue;
        }
        // A new run starts at the first ink or after at least gap blank columns; a shorter blank
        // is swallowed. Example: ink at 3, 4 and 6 gives runs 3-4 and 6-6 with gap 1, but one run
        // 3-6 with gap 2.
        if (runs.empty() || blank >= gap)
            runs.push_back({x, x});
        runs.back().end = x;
        blank = 0;
    }
    return runs;
}

// The ink runs joined into count titles: split at the count - 1 widest gaps, the blanks between titles being
// wider than those between the words of one title.
std::vector<Run> titlesOf(const std::vector<Run>& runs, size_t count) {
    // Too few runs, or no titles asked for, returns the runs unchanged so the caller's size check
    // reports it; it also keeps runs.size() - 1 below from wrapping at zero.
    if (runs.size() < count || count == 0)
        return runs;
    // Gap i lies between runs i and i + 1; the stable sort puts the widest first, the left one
    // first on a tie.
    std::vector<size_t> gaps(runs.size() - 1);
    for (size_t i = 0; i < gaps.size(); ++i)
        gaps[i] = i;
    std::stable_sort(gaps.begin(), gaps.end(), [&](size_t a, size_t b) {
        return runs[a + 1].start - runs[a].end > runs[b + 1].start - runs[b].end;
    });
    gaps.resize(count - 1);
    // Back into left-to-right order. Example: runs 0-4, 6-9, 20-25, 40-44 with count 3 have gaps
    // 2, 11 and 15; the two widest, 1 and 2, give titles 0-9, 20-25 and 40-44.
    std::sort(gaps.begin(), gaps.end());
    std::vector<Run> titles;
    size_t first = 0;
    for (size_t split : gaps) {
        titles.push_back({runs[first].start, runs[split].end});
        first = split + 1;
    }
    titles.push_back({runs[first].start, runs.back().end});
    return titles;
}

} // namespace

void expectTitlesOverColumns(forms::Form& form, const QString& headingName, const QString& listName,
                             const std::vector<int>& columns) {
    SCOPED_TRACE((form.Name() + "." + headingName + " over " + listName).toStdString());
    auto& list = form.control<forms::ListBox>(listName);
    // columns must be non-empty and ascending: the ruler is as long as its last column.
    QString ruler(columns.back() + 1, u' ');
    for (int column : columns)
        ruler[column] = u'X';
    list.AddItem(ruler);
    // listView passes pending lines to the widget first, so the ruler is in the model before the
    // layout and scroll.
    QListView* view = listView(list);
    view->doItemsLayout();
    const QModelIndex rulerIndex = view->model()->index(list.ListCount() - 1, 0);
    // Scrolled into view so the ruler's row is drawn in the grabbed image.
    view->scrollTo(rulerIndex);

    QWidget* window = form.window();
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto inImage = [&](const QWidget* widget, const QRect& rect) {
        const QRect inWindow(widget->mapTo(window, rect.topLeft()), rect.size());
        return QRect((inWindow.topLeft().toPointF() * ratio).toPoint(), (inWindow.size().toSizeF() * ratio).toSize());
    };
    // One character cell of the list's font in image pixels: the tolerance for each title's start.
    const qreal cell = QFontMetricsF(view->font()).horizontalAdvance(u'X') * ratio;

    QWidget* heading = form.controlNamed(headingName).widget();
    const QRect headingArea = inImage(heading, heading->rect());
    // A gap of 1 splits at every blank column, even between letters; titlesOf then joins the runs
    // at the widest gaps.
    const std::vector<Run> titles = titlesOf(inkRuns(image, headingArea, 1), columns.size());
    const std::vector<Run> marks = inkRuns(image, inImage(view->viewport(), view->visualRect(rulerIndex)), 1);
    ASSERT_EQ(marks.size(), columns.size()) << "the ruler line is not drawn whole";
    const auto shown = [](const std::vector<Run>& runs) {
        std::string text;
        for (const Run& run : runs)
            text += " " + std::to_string(run.start) + "-" + std::to_string(run.end);
        return text;
    };
    ASSERT_EQ(titles.size(), columns.size())
        << "titles are missing: ink at" << shown(titles) << ", columns at" << shown(marks);
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_LE(std::abs(titles[i].start - marks[i].start), cell)
            << "title " << i << " starts at " << titles[i].start << ", its column " << columns[i] << " at "
            << marks[i].start << " (a cell is " << cell << ")";
    // The last title must end strictly left of the label's right edge: ink reaching it counts as
    // cut off.
    EXPECT_LT(titles.back().end, headingArea.right()) << "the last title is cut off by the label's edge";
}

// initFrom copies the widget's focus into the option's state, and also the keyboard focus change
// flag of its window; both must be set.
bool focusShown(const QWidget* widget) {
    if (!widget || !widget->hasFocus())
        return false;
    QStyleOption option;
    option.initFrom(widget);
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

} // namespace testsupport
