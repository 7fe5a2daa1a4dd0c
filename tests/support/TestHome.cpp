// Every test process starts on an empty home of its own, also when CTest repeats a test
// (--repeat runs the test again without its fixture that empties the folder).
#include <QByteArray>
#include <QDir>
#include <QtGlobal>

namespace {
void emptyTestHome()
{
    const QByteArray home = qgetenv("PELMATV_TEST_HOME");
    if (!home.isEmpty())
        QDir(QString::fromLocal8Bit(home)).removeRecursively();
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(emptyTestHome)
