#include "forms/internal/LabelWidget.h"

#include "forms/internal/ListView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace forms {
namespace {

// How far a title may stand from its column, in character cells of the list, and how much smaller than the
// label's own font a heading may be drawn in to make its titles fit, in steps of a quarter point.
constexpr qreal Slack = 0.75;
constexpr qreal SmallestScale = 0.6;
constexpr qreal PointStep = 0.25;

// Lefts for titles of those widths, each within slack of its target, a gap apart, inside room; nullopt when
// they cannot all be placed so.
std::optional<std::vector<qreal>> fitTitles(const std::vector<qreal>& widths, const std::vector<qreal>& targets,
                                            qreal slack, qreal gap, qreal room) {
    const size_t count = widths.size();
    std::vector<qreal> lefts(count);
    const auto lowest = [&](size_t i) { return std::max<qreal>(0, targets[i] - slack); };
    // Each title as near its column as the one before it allows ...
    for (size_t i = 0; i < count; ++i) {
        const qreal highest = std::min(room - widths[i], targets[i] + slack);
        if (lowest(i) > highest)
            return std::nullopt;
        qreal wanted = targets[i];
        if (i > 0)
            wanted = std::max(wanted, lefts[i - 1] + widths[i - 1] + gap);
        lefts[i] = std::clamp(wanted, lowest(i), highest);
    }
    // ... then moved left where the next one could not move right far enough.
    for (size_t i = count - 1; i-- > 0;) {
        lefts[i] = std::min(lefts[i], lefts[i + 1] - widths[i] - gap);
        if (lefts[i] < lowest(i))
            return std::nullopt;
    }
    return lefts;
}

} // namespace

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {}

void LabelWidget::setColumnsOf(ListView* list, std::vector<int> columns) {
    m_list = list;
    m_columns = std::move(columns);
    // The heading moves with the lines when the list scrolls sideways.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    update();
}

QStringList LabelWidget::titles() const {
    static const QRegularExpression gaps(QStringLiteral(" {2,}"));
    QStringList titles = text().split(gaps, Qt::SkipEmptyParts);
    for (QString& title : titles)
        title = title.trimmed();
    titles.removeAll(QString());
    return titles;
}

LabelWidget::Placement LabelWidget::placeTitles(const QStringList& titles) const {
    Placement placement{font(), {}};
    if (!m_list || titles.size() != static_cast<qsizetype>(m_columns.size()))
        return placement;
    const qreal cell = m_list->columnLeft(1) - m_list->columnLeft(0);
    const qreal origin = contentsRect().left();
    std::vector<qreal> targets;
    for (int column : m_columns) {
        const QPointF inWindow = m_list->mapTo(window(), QPointF(m_list->columnLeft(column), 0));
        targets.push_back(mapFrom(window(), inWindow).x() - origin);
    }
    // A pixel to spare, so that the last title's last stroke is not clipped by the edge.
    const qreal room = contentsRect().width() - 1;
    const qreal designPoints = font().pointSizeF();
    for (qreal points = designPoints; points >= designPoints * SmallestScale; points -= PointStep) {
        QFont candidate = font();
        candidate.setPointSizeF(points);
        const QFontMetricsF metrics(candidate);
        std::vector<qreal> widths;
        for (const QString& title : titles)
            widths.push_back(metrics.horizontalAdvance(title));
        // At least a blank between two titles, and so much that they never read as one.
        const qreal gap = std::max(metrics.horizontalAdvance(u' ') * 1.5, cell * 0.7);
        if (auto lefts = fitTitles(widths, targets, cell * Slack, gap, room)) {
            placement.font = candidate;
            placement.lefts = std::move(*lefts);
            return placement;
        }
    }
    // Too narrow even in the smallest size: each title at its column, as far as the label reaches.
    placement.lefts = targets;
    return placement;
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (!m_list) {
        QLabel::paintEvent(event);
        return;
    }
    const QStringList shown = titles();
    const Placement placement = placeTitles(shown);
    if (placement.lefts.empty()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal scrolled = m_list->horizontalScrollBar()->value();
    QPainter painter(this);
    painter.setFont(placement.font);
    const QRect contents = contentsRect();
    const QFontMetricsF metrics(placement.font);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const qreal left = contents.left() + placement.lefts[static_cast<size_t>(i)] - scrolled;
        const QRectF box(left, contents.top(), metrics.horizontalAdvance(shown[i]) + 1, contents.height());
        style()->drawItemText(&painter, box.toAlignedRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              palette(), isEnabled(), shown[i], foregroundRole());
    }
}

} // namespace forms
