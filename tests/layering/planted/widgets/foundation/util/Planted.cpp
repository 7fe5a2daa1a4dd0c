// A foundation file that reaches into the widgets.
#include <QLabel>
