// Charts described by the server: headings, column charts and pie charts.
#include "client/info/FormRegistrasiView.h"

#include "client/info/InfoValues.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QJsonArray>
#include <QLabel>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Passed as the fallback wherever an item's colour is read, for bars and pie slices alike.
constexpr QRgb DEFAULT_COLUMN = 0x00CC00;

QColor itemColor(const QJsonObject& item)
{
    return InfoValues::color(item.value("color"_L1), DEFAULT_COLUMN);
}

// Wraps a chart in a view that shows the panel's own colour behind it. The view takes ownership of
// the chart, and the parent owns the view, so deleting the view frees both.
QChartView* chartView(QChart* chart, QWidget* parent)
{
    // The chart's background and the view's are separate layers, and leaving either one painted
    // would cover the panel's colour.
    chart->setBackgroundVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(u"background: transparent"_s);
    return view;
}

// The colour is a parameter because a free function can't reach the form's m_fontColor.
void styleLegend(QChart* chart, bool shown, const QColor& color)
{
    chart->legend()->setVisible(shown);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(color);
}
} // namespace

// Reads m_fontColor and m_fontSize at the moment of the call, so createChart must set both before
// it asks for a heading. A band is bold on black at alpha 102 of 255, which is 40 percent; a plain
// heading has no background.
QWidget* FormRegistrasiView::heading(const QString& text, bool band, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The text comes from the server, so markup in it is shown as typed and not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont f = font();
    f.setPixelSize(m_fontSize);
    f.setBold(band);
    label->setFont(f);
    label->setStyleSheet(
        band ? u"color: %1; background: rgba(0,0,0,102); border-radius: 5px; padding: 4px"_s.arg(
                   m_fontColor.name())
             : u"color: %1; background: transparent"_s.arg(m_fontColor.name()));
    return label;
}

// Rebuilds the whole chart area from one answer. An undefined answer leaves the area empty and the
// colours as they were, while a value that isn't an object reads as an empty one, so the fallback
// colours apply and no rows follow.
void FormRegistrasiView::createChart(const QJsonValue& answerValue)
{
    emptyLayout(m_chartRows);
    if (answerValue.isUndefined())
        return;
    const QJsonObject answer = answerValue.toObject();
    setBackgroundColor(InfoValues::color(answer.value("backgroundColor"_L1), 0x021E93));
    m_fontColor = InfoValues::color(answer.value("fontColor"_L1), 0xFFFFFF);
    // A missing, zero or negative size keeps the one already held, which can come from an earlier
    // answer.
    if (const auto size = InfoValues::number(answer.value("fontSize"_L1)); size && *size > 0)
        m_fontSize = int(*size);
    titleHeader()->setStyleSheet(u"color: %1; background: transparent"_s.arg(m_fontColor.name()));
    for (const QJsonValue& r : answer.value("data"_L1).toArray()) {
        const QJsonObject row = r.toObject();
        const QString type = InfoValues::text(row.value("type"_L1));
        const QString label = InfoValues::text(row.value("label"_L1));
        // A subsection is only a band heading, so it never reaches chartRow.
        if (type == "subsection"_L1) {
            m_chartRows->addWidget(heading(label, true, groupDynamicChart));
            continue;
        }
        m_chartRows->addWidget(heading(label, false, groupDynamicChart));
        // A row of an unknown type gives a null chart: its heading stays and nothing is added
        // under it.
        if (QWidget* chart = chartRow(row, answer))
            m_chartRows->addWidget(chart, 0, Qt::AlignHCenter);
    }
}

// Turns one row into a chart widget owned by groupDynamicChart, or returns null when the type is
// neither bar nor pie. Colours for the axes and legend come from m_fontColor, which createChart
// has set by then.
QWidget* FormRegistrasiView::chartRow(const QJsonObject& row, const QJsonObject&)
{
    const QString type = InfoValues::text(row.value("type"_L1));
    const bool bar = type == "bar_chart"_L1;
    if (!bar && type != "pie_chart"_L1)
        return nullptr;
    const QJsonArray items = row.value("value"_L1).toArray();
    // Tested apart from the conversion below, because toObject turns a missing axis into an empty
    // object and the two could no longer be told apart.
    const bool hasX = row.value("x_axis"_L1).isObject();
    const bool hasY = row.value("y_axis"_L1).isObject();
    const QJsonObject x = row.value("x_axis"_L1).toObject();
    const QJsonObject y = row.value("y_axis"_L1).toObject();
    const QString xKey = InfoValues::text(x.value("key"_L1));
    const QString yKey = InfoValues::text(y.value("key"_L1));
    const bool fields = hasX && hasY;
    const bool legend = InfoValues::isOne(row.value("show_legend"_L1));

    auto* chart = new QChart;
    QChartView* view = chartView(chart, groupDynamicChart);
    view->setObjectName(bar ? u"barChart"_s : u"pieChart"_s);
    // The size is worked out once, from the form's size now, with a floor of 320 by 240. A form of
    // 1000 by 600 gives 880 by 240; the floor gives 268 by 96.
    const int w = qMax(320, width());
    const int h = qMax(240, height());
    view->setFixedSize(w * 9 / 10 - 20, h * 2 / 5);

    if (bar) {
        // One stacked set per column colour: each column keeps its item's colour.
        auto* series = new QStackedBarSeries;
        series->setBarWidth(0.8);
        series->setLabelsVisible(false);
        // Both lists grow together, so index i means the same column in each. The colouring and
        // the tooltip below rely on that.
        QStringList categories;
        QList<std::pair<QColor, double>> columns;
        if (fields) {
            for (const QJsonValue& v : items) {
                const QJsonObject item = v.toObject();
                const auto value = InfoValues::number(item.value(yKey));
                // An item without the x key or without a numeric y value is left out of both
                // lists, which keeps them aligned.
                if (!item.contains(xKey) || !value)
                    continue;
                categories.append(InfoValues::text(item.value(xKey)));
                columns.append({itemColor(item), *value});
            }
        }
        // Columns red 5, green 3, red 2 become a red set 5, 0, 2 and a green set 0, 3, 0. At each
        // position only one set is non-zero, so the stack looks like a single bar in its own
        // colour.
        QList<QBarSet*> sets;
        for (int i = 0; i < columns.size(); ++i) {
            QBarSet* set = nullptr;
            for (QBarSet* s : sets)
                if (s->color() == columns.at(i).first)
                    set = s;
            if (!set) {
                set = new QBarSet(InfoValues::text(y.value("label"_L1)));
                set->setColor(columns.at(i).first);
                set->setBorderColor(columns.at(i).first);
                // Zeros for all positions come first, so that the set lines up with the categories
                // and replace has an entry to overwrite at i.
                for (int k = 0; k < columns.size(); ++k)
                    set->append(0);
                sets.append(set);
            }
            set->replace(i, columns.at(i).second);
        }
        series->append(sets);
        if (fields)
            series->setName(InfoValues::text(y.value("label"_L1)));
        chart->addSeries(series);
        auto* axisX = new QBarCategoryAxis;
        axisX->append(categories);
        axisX->setTitleText(InfoValues::text(x.value("label"_L1)));
        auto* axisY = new QValueAxis;
        axisY->setTitleText(InfoValues::text(y.value("label"_L1)));
        for (QAbstractAxis* a : {static_cast<QAbstractAxis*>(axisX), static_cast<QAbstractAxis*>(axisY)}) {
            a->setLabelsColor(m_fontColor);
            a->setTitleBrush(m_fontColor);
        }
        // The axes must belong to the chart, and the series too, before attachAxis can link them.
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        // Rounds the range to even steps, so it runs once the attached axis has a range from the
        // data; without columns there is none to round.
        if (!columns.isEmpty())
            axisY->applyNiceNumbers();
        styleLegend(chart, legend, m_fontColor);
        // The legend names the series once.
        const QList<QLegendMarker*> markers = chart->legend()->markers(series);
        // The chart has one marker per set, and the sets share one label. With three colours,
        // markers 1 and 2 are hidden and marker 0 stays.
        for (int i = 1; i < markers.size(); ++i)
            markers.at(i)->setVisible(false);
        // The category list is copied into the lambda because the local one is gone when the
        // pointer moves over a bar. With the view as context, the connection ends when the view
        // does.
        connect(series, &QStackedBarSeries::hovered, view,
                [categories](bool on, int index, QBarSet* set) {
                    if (!on || index < 0 || index >= categories.size()) {
                        QToolTip::hideText();
                        return;
                    }
                    QToolTip::showText(QCursor::pos(), categories.at(index) + u": "_s +
                                                           QString::number(set->at(index)));
                });
    } else {
        auto* series = new QPieSeries;
        // Without both axes a pie still draws, reading its numbers from "Jumlah", whereas a bar
        // chart then stays empty. Slice labels come from "Bulan" in either case.
        const QString numberKey = fields ? yKey : u"Jumlah"_s;
        if (fields)
            series->setName(InfoValues::text(y.value("label"_L1)));
        for (const QJsonValue& v : items) {
            const QJsonObject item = v.toObject();
            const auto value = InfoValues::number(item.value(numberKey));
            // An item without a number gets no slice.
            if (!value)
                continue;
            QPieSlice* slice = series->append(InfoValues::text(item.value("Bulan"_L1)), *value);
            slice->setColor(itemColor(item));
            slice->setBorderColor(Qt::transparent);
        }
        chart->addSeries(series);
        chart->setDropShadowEnabled(false);
        styleLegend(chart, legend, m_fontColor);
        // Nothing is captured here, since the slice carries its own label and value.
        connect(series, &QPieSeries::hovered, view, [](QPieSlice* slice, bool on) {
            if (on)
                QToolTip::showText(QCursor::pos(),
                                   slice->label() + u": "_s + QString::number(slice->value()));
            else
                QToolTip::hideText();
        });
    }
    return view;
}
