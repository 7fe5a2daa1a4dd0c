#include "app/Startup.h"

#include <QApplication>
#include <QLabel>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmatv"));
    QApplication::setOrganizationName(QStringLiteral("pelmatv"));
    if (!Startup::configure(QApplication::arguments())) {
        QTextStream(stderr) << "pelmatv: cannot start, see the trace above\n";
        return 2;
    }
    QLabel window(QStringLiteral("PelmaTV"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
