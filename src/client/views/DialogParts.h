#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// Small builders that give the dialogs one look.
namespace DialogParts {

// A skinned button labelled with the translation of the key.
QPushButton* button(const QString& key, QWidget* parent);
// A word-wrapped plain-text label (server texts are never read as HTML).
QLabel* textLabel(int pixelSize, QWidget* parent, bool bold = false);
// A frameless, transparent vertical scroller around the widget, for texts of any length.
QScrollArea* scroller(QWidget* content, QWidget* parent, int maxHeight);
// The translation of a key.
QString tr(const QString& key);

} // namespace DialogParts
