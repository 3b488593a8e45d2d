/*
 * Implements the label control on a LabelWidget showing plain, unwrapped, top-aligned text. The
 * caption is kept exactly as set while the widget shows it without access-key marks. With AutoSize
 * on, each new caption is measured and sets the width through Control::setWidth, which re-applies
 * the geometry.
 */
#include "forms/Label.h"

#include "forms/Captions.h"
#include "forms/ListBox.h"
#include "forms/internal/LabelWidget.h"
#include "forms/internal/ListView.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace forms {

Label::Label(QWidget* parent, const QString& name, const TwipsRect& rect)
    : Control(new LabelWidget(parent), name, rect) {
    QLabel* text = label();
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(false);
}

Label::~Label() = default;

QString Label::Caption() const {
    return m_caption;
}

void Label::setCaption(const QString& caption) {
    m_caption = caption;
    label()->setText(shownCaption(caption));
    setAccessibleCaption(caption);
    if (m_autoSize)
        fitWidth();
}

void Label::setRightAligned(bool on) {
    label()->setAlignment((on ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
    m_autoSize = on;
    if (on)
        fitWidth();
}

void Label::setColumnsOf(const ListBox& list, std::vector<int> columns) {
    auto* heading = static_cast<LabelWidget*>(label());
    // The list's widget is taken as the ListView the heading aligns to.
    heading->setColumnsOf(static_cast<ListView*>(list.widget()), std::move(columns));
    // Screen readers describe the list by its titles joined with ", "; for example, two titles
    // give "No, Name".
    list.widget()->setAccessibleDescription(heading->titles().join(QStringLiteral(", ")));
}

void Label::fitWidth() {
    // One measure of the line: QLabel's size hint would lay the text out three times and polish the label.
    QLabel* text = label();
    const QMargins margins = text->contentsMargins();
    const qreal advance = QFontMetricsF(text->font()).horizontalAdvance(text->text());
    // The advance is rounded up before conversion: 52.3 pixels with no margins becomes 53 pixels,
    // then twips.
    setWidth(toTwips(static_cast<int>(std::ceil(advance)) + margins.left() + margins.right() + 2 * text->margin()));
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(widget());
}

} // namespace forms
