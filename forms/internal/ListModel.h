// The lines of a list box or drop-down list as a Qt model over a LineStore.
// The view is handed a line as text only when it paints, reads or searches it.
//
// Lines are appended in batches: AddItem only stores the line, and the view
// learns of all lines added since the last batch at once (flush), so a million
// AddItem calls do not mean a million view updates. The batch goes to the view
// once the running handler lets the event loop run, and at once whenever
// someone needs the view to hold every line: before a key, mouse or wheel input
// reaches a watched widget, and when the owning control asks (flush).
//
// What the view shows of a line (DisplayRole) is the line with every control
// character (line breaks, tabs, bidirectional controls) shown as the
// replacement character U+FFFD, one character for one, so that a line stays
// one line with its columns in place; line() gives the line as it was added.
//
// Internal to forms/.
#pragma once

#include "forms/TextFunctions.h"
#include "forms/internal/LineStore.h"

#include <QAbstractListModel>
#include <QString>

#include <initializer_list>

namespace forms {

class ListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent);
    ~ListModel() override;

    // Appends the line made of the fields in their order (LineStore::append).
    void append(std::initializer_list<LineField> fields) {
        m_lines.append(fields);
        if (!m_flushPosted)
            postFlush();
    }
    void append(QStringView line);
    void clear();
    int size() const { return static_cast<int>(m_lines.size()); }
    // Line index as it was added (a text that held unpaired UTF-16 surrogates has U+FFFD in their place).
    QString line(int index) const;
    // Line index as the view shows it: control characters replaced by U+FFFD.
    QString shownLine(int index) const;
    // The line with the most characters (code points), the first of them; -1 for none.
    int widestLine() const;
    // Tells the view of the lines appended since the last flush.
    void flush();
    // Input to widget (the view, or the drop-down list that owns it) comes after a flush.
    void watch(QWidget* widget);

    // Without the general checks of a list model: the view asks for every row's index as it lays them out.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void postFlush();

    LineStore m_lines;
    int m_shown = 0; // lines the view knows of
    bool m_flushPosted = false;
};

} // namespace forms
