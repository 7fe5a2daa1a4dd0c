#include "ReviewShot.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTest>
#include <QWidget>

ReviewShot::ReviewShot(const QString& subFolder)
{
    const QString root = qEnvironmentVariable("PELMATV_TEST_OUTPUT");
    if (!root.isEmpty())
        m_dir = subFolder.isEmpty() ? root : root + QLatin1Char('/') + subFolder;
}

bool ReviewShot::prepare() const
{
    return enabled() && QDir().mkpath(m_dir);
}

bool ReviewShot::write(const QImage& image, const QString& name) const
{
    // The folder may not be there yet in a fresh build folder.
    return prepare() && image.save(QDir(m_dir).filePath(name + QStringLiteral(".png")));
}

void ReviewShot::save(QWidget* widget, const QString& name) const
{
    QApplication::processEvents();
    const QImage img = widget->grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(hasContent(img));
    QVERIFY(prepare());
    QVERIFY(write(img, name));
}

bool ReviewShot::hasContent(const QImage& image)
{
    // A grid fine enough to meet a line of text on a plain screen.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += qMax(1, image.height() / 64))
        for (int x = 0; x < image.width(); x += qMax(1, image.width() / 64))
            colours.insert(image.pixel(x, y));
    return colours.size() > 2;
}
