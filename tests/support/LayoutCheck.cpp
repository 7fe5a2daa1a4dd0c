/*
 * Examines a window as it is shown and returns a line of text for each layout fault it finds, so
 * an empty list means none was found. problems() walks the window's widgets and asks the helpers
 * above it whether parents cut a widget, its text does not fit, its colour is too faint or a layer
 * higher in the window covers it. Widgets registered beforehand as ignored, painted or moving are
 * skipped or held to fewer of these checks. Separate methods examine the rows of a list view and
 * wait for pictures. Sizes and positions are compared in the window's coordinates.
 */
#include "LayoutCheck.h"

#include "client/menu/ItemMenuViewNavigationRenderer.h"
#include "client/menu/ThumbnailStore.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextEdit>

#include <cmath>

namespace {
// Pixels of another layer over a widget before it counts as covered: an anti-aliased corner
// of a panel touching a row is not a fault.
constexpr int kCoveredPixels = 24;
// Pixel rows without ink between two lines of text.
constexpr int kLineGap = 3;
// The theme's scroll bar is 8 px; the platform's is wider.
constexpr int kThinScrollBar = 10;

// The window has to be w itself or one of its ancestors, as mapTo() requires.
QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString textOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    // An empty field shows its placeholder, so that is the text to judge.
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().isEmpty() ? e->placeholderText() : e->text();
    return {};
}

// An ellipsis is accepted when a tool tip is there to give the viewer the rest. The text of the
// tool tip is not compared.
bool elidedOnPurpose(const QWidget* w, const QString& text)
{
    return (text.endsWith(QChar(0x2026)) || text.endsWith(QStringLiteral("..."))) &&
           !w->toolTip().isEmpty();
}

QString px(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What of a widget's text does not fit, or empty.
QString textCut(const QWidget* w)
{
    const QString text = textOf(w);
    if (text.trimmed().isEmpty())
        return {};
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (elidedOnPurpose(w, text))
            return {};
        if (l->wordWrap()) {
            // A wrapped label has its width given, so only the height can fall short. One pixel is
            // forgiven: 41 needed in 40 passes, 42 is reported.
            const int need = l->heightForWidth(l->width());
            if (need > l->height() + 1)
                return QStringLiteral("its text needs %1 px of height, it has %2")
                    .arg(need)
                    .arg(l->height());
            return {};
        }
        const QSize need = l->sizeHint();
        if (need.width() > l->width() + 1 || need.height() > l->height() + 1)
            return QStringLiteral("its text needs %1, it has %2").arg(px(need), px(l->size()));
        // A text shortened beforehand fits its label, so the size check above cannot notice it.
        if (text.endsWith(QChar(0x2026)))
            return QStringLiteral("its text is elided without the whole text in its tool tip");
        return {};
    }
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        if (elidedOnPurpose(w, text))
            return {};
        QStyleOptionButton opt;
        // The style works out the room inside borders and padding from this option, and that room
        // is narrower than the button itself.
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect box = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // The mark of a shortcut is not drawn, so "&Save" is measured as "Save".
        int need = b->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        // 4 px stand for the gap between icon and text. A text of 60 px with a 16 px icon needs
        // 80, and a box of 78 is reported because 80 is more than 79.
        if (!b->icon().isNull())
            need += b->iconSize().width() + 4;
        const int height = b->fontMetrics().height();
        if (need > box.width() + 1 || height > b->height())
            return QStringLiteral("its text needs %1 px, it has %2x%3")
                .arg(need)
                .arg(box.width())
                .arg(b->height());
        return {};
    }
    // Comes after QPushButton, which is a QAbstractButton too and would otherwise end up here.
    // Other buttons are measured against their whole width, without the style's padding or an
    // icon.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const int need = b->fontMetrics().horizontalAdvance(text);
        if (need > b->width() + 1 || b->fontMetrics().height() > b->height())
            return QStringLiteral("its text needs %1 px, it has %2").arg(need).arg(px(b->size()));
        return {};
    }
    return {};
}

// A field too low for one line of its text, or empty.
QString fieldCut(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->height() < e->fontMetrics().height())
            return QStringLiteral("it is %1 px high, its text %2").arg(e->height()).arg(e->fontMetrics().height());
    } else if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)) {
        // Both kinds of editor derive from QAbstractScrollArea, so the cast holds for either.
        const auto* a = static_cast<const QAbstractScrollArea*>(w);
        if (a->viewport()->height() < w->fontMetrics().height())
            return QStringLiteral("its text area is %1 px high, a line %2")
                .arg(a->viewport()->height())
                .arg(w->fontMetrics().height());
    }
    return {};
}

bool checked(const QWidget* w)
{
    // A label that shows nothing has nothing to cut or cover.
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->movie();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// The scroll area whose viewport w is, or none.
const QAbstractScrollArea* scrollAreaOfViewport(const QWidget* w)
{
    // A scroll area has other children besides its viewport, such as the holders of its scroll
    // bars, so being its child is not enough.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w ? area : nullptr;
}

// What of w its parents cut away, or empty; scrolled means w lies wholly outside a scrolled
// area's view, where the viewer scrolls to it.
QString parentCut(const QWidget* w, const QWidget* window, bool* scrolled)
{
    // Shrinks on the way up: after each viewport only the part still showing is held against the
    // parents further out.
    QRect own = inWindow(w, window);
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        const QRect clip = a == window ? window->rect() : inWindow(a, window);
        if (const QAbstractScrollArea* area = scrollAreaOfViewport(a)) {
            // Wholly scrolled away is no fault, and the outer parents need no look. The empty
            // result alone would read as "fits", hence the separate flag.
            if (!clip.intersects(own)) {
                *scrolled = true;
                return {};
            }
            // Rows cut at the top or bottom of a list that scrolls are what scrolling is.
            const bool sideways = own.left() < clip.left() || own.right() > clip.right();
            // A cut at the side counts when no bar can bring the rest into view; with another
            // policy the viewer can scroll to it.
            if (sideways && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                return QStringLiteral("cut sideways by %1, which cannot be scrolled sideways")
                    .arg(LayoutCheck::describe(area));
            const bool vertical = own.top() < clip.top() || own.bottom() > clip.bottom();
            // A maximum of 0 means that the area has nothing to scroll, so what is cut at the top
            // or bottom stays cut.
            if (vertical && area->verticalScrollBar()->maximum() == 0)
                return QStringLiteral("cut by %1, which does not scroll").arg(LayoutCheck::describe(area));
            // What the list scrolls away is not the outer parents' to cut.
            own &= clip;
        } else if (!clip.contains(own)) {
            const QRect seen = clip.intersected(own);
            return QStringLiteral("%1 of its %2 shows inside %3 at %4,%5 %6")
                .arg(px(seen.size()), px(own.size()), a == window ? QStringLiteral("the screen") : LayoutCheck::describe(a))
                .arg(clip.x())
                .arg(clip.y())
                .arg(px(clip.size()));
        }
        if (a == window)
            break;
    }
    return {};
}

// The pixels a layer paints, in window coordinates.
QImage paintedBy(QWidget* layer)
{
    // Starts fully transparent, so the alpha left in the picture tells where the layer has
    // painted.
    QImage img(layer->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // DrawChildren without the window background: otherwise a layer that is see-through on screen
    // could come out as a filled rectangle and seem to cover everything below it.
    layer->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

int coveredPixels(const QImage& painted, const QRect& area)
{
    int n = 0;
    // Limits the loops to the picture; the area may reach past the layer, and scan lines outside
    // it must not be read.
    const QRect r = area.intersected(painted.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (qAlpha(line[x]) > 32)
                ++n;
    }
    return n;
}

// The relative luminance of the WCAG contrast formula: the sRGB channels are made linear and
// weighted, giving 0 for black and 1 for white.
double luminance(QColor c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A label whose text colour hardly stands out of what lies behind it, or empty. What lies
// behind is the colour most of the label's pixels in the screen's picture have.
QString lowContrast(const QLabel* l, const QImage& screen, const QRect& area)
{
    if (l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText)
        return {};
    // Every second pixel of every second row is enough to find the commonest colour. The mask
    // drops the alpha, so equal colours share one entry.
    QHash<QRgb, int> counts;
    const QRect r = area.intersected(screen.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            ++counts[screen.pixel(x, y) & 0xffffff];
    if (counts.isEmpty())
        return {};
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    const QColor ink = l->palette().color(l->foregroundRole());
    // With the 0.05 on either side, black on white gives 1.05 / 0.05 = 21 and equal colours give
    // 1. Dividing the larger by the smaller makes light on dark count like dark on light.
    const double a = luminance(ink) + 0.05;
    const double b = luminance(QColor(ground)) + 0.05;
    const double ratio = qMax(a, b) / qMin(a, b);
    if (ratio >= 3.0)
        return {};
    return QStringLiteral("has its text in %1 on %2 (contrast %3:1)")
        .arg(ink.name(), QColor(ground).name())
        .arg(ratio, 0, 'f', 1);
}

// Climbs to the direct child of the window that holds w. The result is null when w is the window
// itself or does not lie in it.
QWidget* layerOf(QWidget* w, const QWidget* window)
{
    while (w && w->parentWidget() != window)
        w = w->parentWidget();
    return w;
}
} // namespace

// Null is accepted, so a caller may pass a widget that a screen does not have. painted() and
// moving() do the same, and each returns the object for chaining.
LayoutCheck& LayoutCheck::ignore(QWidget* widget)
{
    if (widget)
        m_ignored << widget;
    return *this;
}

LayoutCheck& LayoutCheck::painted(QWidget* widget)
{
    if (widget)
        m_painted << widget;
    return *this;
}

LayoutCheck& LayoutCheck::moving(QWidget* widget)
{
    if (widget)
        m_moving << widget;
    return *this;
}

// Ignoring a widget covers everything inside it as well.
bool LayoutCheck::ignored(const QWidget* w) const
{
    for (const QWidget* i : m_ignored)
        if (i == w || i->isAncestorOf(w))
            return true;
    return false;
}

// Gives for example: QLabel title "Welcome". Line breaks in the text become spaces and it is cut
// at 40 characters, which keeps a report on one line.
QString LayoutCheck::describe(const QWidget* w)
{
    QString d = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        d += QLatin1Char(' ') + w->objectName();
    const QString text = textOf(w).simplified();
    if (!text.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(text.left(40));
    return d;
}

QStringList LayoutCheck::problems() const
{
    // Lets pending layout and show events finish first, since the geometry read below would
    // otherwise be out of date.
    QApplication::processEvents();
    QStringList out;
    const auto report = [&](const QWidget* w, const QString& what) {
        const QWidget* layer = layerOf(const_cast<QWidget*>(w), m_window);
        const QString in = layer && layer != w ? QStringLiteral(" (in %1)").arg(describe(layer)) : QString();
        out << QStringLiteral("%1: %2%3 %4").arg(m_screen, describe(w), in, what);
    };
    // Qt keeps sibling widgets in stacking order, the topmost last. The search for covering layers
    // further down depends on that.
    const QObjectList layers = m_window->children();
    // Each layer is rendered at most once in a call, and only when it overlaps a widget under it.
    QHash<QWidget*, QImage> painted;
    const QImage screen = m_window->grab().toImage();
    const auto all = m_window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisible() || w->isWindow() || ignored(w))
            continue;
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
            if (thickness > kThinScrollBar)
                report(bar->parentWidget() ? bar->parentWidget()->parentWidget() ? bar->parentWidget()->parentWidget() : bar : bar,
                       QStringLiteral("shows the platform's scroll bar (%1 px), not the theme's").arg(thickness));
            continue;
        }
        // The rows of an item view are painted and are not widgets, so only a sideways shift is
        // looked for here. A list that runs from left to right without wrapping is meant to scroll
        // that way.
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            const auto* list = qobject_cast<QListView*>(view);
            const bool across = list && list->flow() == QListView::LeftToRight && !list->isWrapping();
            if (!across && view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                view->horizontalScrollBar()->value() != 0)
                report(view, QStringLiteral("is scrolled sideways by %1 px").arg(view->horizontalScrollBar()->value()));
            continue;
        }
        const bool paints = m_painted.contains(w);
        if (!checked(w) && !paints)
            continue;
        // Without a size the checks below would have nothing to compare. It is a fault only if
        // there was a text to show.
        if (w->width() <= 0 || w->height() <= 0) {
            if (!textOf(w).trimmed().isEmpty())
                report(w, QStringLiteral("has no room (%1)").arg(px(w->size())));
            continue;
        }
        // A moving widget counts where it shows; one that paints its own text, all of it.
        const bool moves = m_moving.contains(w) || paints;
        QRect area = inWindow(w, m_window);
        // Being partly out of view is normal for these, so the cut, text and contrast checks are
        // left out and just the visible part is tested for covering.
        if (moves) {
            for (const QWidget* a = w->parentWidget(); a && a != m_window; a = a->parentWidget())
                area &= inWindow(a, m_window);
        } else {
            bool scrolled = false;
            if (const QString cut = parentCut(w, m_window, &scrolled); !cut.isEmpty()) {
                report(w, cut);
                // One report is enough: a widget its parents cut is not also tested for its text
                // or for covering.
                continue;
            }
            if (scrolled)
                continue;
            if (const QString cut = textCut(w); !cut.isEmpty())
                report(w, cut);
            if (const QString cut = fieldCut(w); !cut.isEmpty())
                report(w, cut);
            if (const auto* l = qobject_cast<const QLabel*>(w))
                if (const QString faint = lowContrast(l, screen, area); !faint.isEmpty())
                    report(w, faint);
        }
        // The layers of the window above the widget's own.
        QWidget* own = layerOf(w, m_window);
        // Starts just above the widget's own layer, as those below cannot hide it. The window's
        // children may also be layouts or other objects that are no widgets, which the cast sorts
        // out.
        for (qsizetype i = layers.indexOf(own) + 1; own && i < layers.size(); ++i) {
            auto* layer = qobject_cast<QWidget*>(layers.at(i));
            if (!layer || !layer->isVisible() || layer->isWindow() || ignored(layer) ||
                !layer->geometry().intersects(area))
                continue;
            auto it = painted.find(layer);
            if (it == painted.end())
                it = painted.insert(layer, paintedBy(layer));
            // Moves the area into the layer's own coordinates: with the layer at 80,40 an area at
            // 100,50 becomes 20,10 in its picture.
            const int n = coveredPixels(*it, area.translated(-layer->pos()));
            if (n > kCoveredPixels)
                report(w, QStringLiteral("is covered by %1 (%2 of its %3 px)")
                              .arg(describe(layer))
                              .arg(n)
                              .arg(area.width() * area.height()));
        }
    }
    return out;
}

QString LayoutCheck::rowsOffTheVisibleWidth(const QListView* list)
{
    QStringList out;
    const int visible = list->viewport()->width();
    QStyleOptionViewItem option;
    option.initFrom(list);
    // Offers the delegate the visible width and no height, so the height it answers with is what
    // the text needs when wrapped to that width.
    option.rect = QRect(0, 0, visible, 0);
    option.widget = list;
    const QAbstractItemModel* model = list->model();
    // Taken from the first row and not from 0, so a list that is already scrolled, with its first
    // row at -30 for example, is measured correctly.
    int top = model->rowCount() ? list->visualRect(model->index(0, 0)).top() : 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QRect painted = list->visualRect(index);
        const int needed = list->itemDelegate(index)->sizeHint(option, index).height();
        if (painted.width() != visible || painted.height() != needed || painted.top() != top)
            out << QStringLiteral("row %1 is %2x%3 at %4, the list shows %5 px, its text needs %6 px "
                                  "at that width and the row above ends at %7")
                       .arg(row)
                       .arg(painted.width())
                       .arg(painted.height())
                       .arg(painted.top())
                       .arg(visible)
                       .arg(needed)
                       .arg(top - 1);
        // Adds the height needed and not the one painted: if the first row needs 40 px but has 30,
        // the second is expected at 40 and is reported too. It also means that rows must follow
        // each other without spacing.
        top += needed;
    }
    return out.join(QLatin1Char('\n'));
}

QList<int> LayoutCheck::paintedLines(QListView* list, QColor ink)
{
    QList<int> lines;
    // Compared without alpha and for equality, so only pixels in the full ink colour count and
    // blended edges do not. The ink must not be black, which is the ground the row is painted on.
    const QRgb wanted = ink.rgb() & 0xffffff;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The whole row as the list paints it, also the part scrolled out of view.
        const QModelIndex index = model->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.widget = list;
        option.rect = QRect(QPoint(0, 0), list->visualRect(index).size());
        QImage shot(option.rect.size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        {
            // The painter has a block of its own so that it has ended before the picture's pixels
            // are read.
            QPainter painter(&shot);
            list->itemDelegate(index)->paint(&painter, option, index);
        }
        // A band ends at a gap of kLineGap pixel rows: thinner gaps are the anti-aliased
        // strokes inside one line, where no pixel has the whole ink colour.
        int bands = 0;
        // Starts as if a full gap had passed, so ink in the very first pixel row already opens a
        // line.
        int gap = kLineGap;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            bool inked = false;
            for (int x = 0; x < shot.width() && !inked; ++x)
                inked = (line[x] & 0xffffff) == wanted;
            // Ink in rows 5 to 14 and 19 to 28 has 4 empty rows between and counts as two lines;
            // starting again at row 17, with a gap of 2, it would still be one.
            if (inked && gap >= kLineGap)
                ++bands;
            gap = inked ? 0 : gap + 1;
        }
        lines << bands;
    }
    return lines;
}

QStringList LayoutCheck::missingPictures(int timeoutMs, QSet<QString>* known) const
{
    QStringList awaited;
    // The result of the wait is not needed: awaited is filled anew on each look, so after a
    // time-out it holds exactly what was still lacking.
    QTest::qWaitFor(
        [&] {
            awaited.clear();
            QStringList all;
            for (const ThumbnailStore* store : m_window->findChildren<ThumbnailStore*>())
                all << store->awaited();
            for (const auto* row : m_window->findChildren<ItemMenuViewNavigationRenderer*>())
                if (row->isVisible() && row->pictureAwaited())
                    all << row->thumbnailUrl();
            // Addresses already reported are not waited for again, so one picture that never comes
            // costs the time-out once and not on each screen that shows it.
            for (const QString& url : all)
                if (!known->contains(url))
                    awaited << url;
            return awaited.isEmpty();
        },
        timeoutMs);
    QStringList out;
    for (const QString& url : awaited) {
        // The caller keeps the set between calls and must pass a valid one, as it is used without
        // a check.
        known->insert(url);
        out << QStringLiteral("%1: the picture %2 did not arrive").arg(m_screen, url);
    }
    return out;
}
