#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QFont>
#include <QString>

class QPainter;

// The client's colours and type scale, shared by the skins and the dialogs: a dark,
// full-screen look with text large enough to read from a sofa.
namespace Theme {

QColor background();    // behind every screen
QColor surface();       // pop-up boxes and panels
QColor surfaceRaised(); // fields and rows on a surface
QColor border();
QColor text();
QColor textMuted();
QColor accent();
QColor danger();

// Pixel sizes of the type scale.
constexpr int FONT_SMALL = 20;
constexpr int FONT_BODY = 26;
constexpr int FONT_TITLE = 34;

// The client's face (DejaVu Sans, with a CJK fallback) at a pixel size.
QFont font(int pixelSize, bool bold = false);

// "#rrggbb" / "rgba(r,g,b,a)" for style sheets.
QString css(const QColor& c);

// A style sheet's rules for a narrow, arrowless vertical scroll bar over a transparent page.
QString thinScrollBarCss();

// The frame round the control that has the keyboard focus, drawn inside rect: the same look on
// every screen, bright enough to show over a selected row.
void drawFocusFrame(QPainter& p, const QRect& rect);
// The open (pointing down) or closed (pointing right) mark of a row that unfolds, centred on c.
void drawOpenMark(QPainter& p, QPoint c, bool open);

} // namespace Theme
