#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Pictures of screens for review: a widget grabbed offscreen and written as a PNG under
// the folder named by PELMATV_TEST_OUTPUT (in a sub-folder of it when one is given).
class ReviewShot
{
public:
    explicit ReviewShot(const QString& subFolder = {});

    // False when PELMATV_TEST_OUTPUT is not set; nothing is written then.
    bool enabled() const { return !m_dir.isEmpty(); }
    // Makes the folder the pictures go to.
    bool prepare() const;
    // Writes <folder>/<name>.png.
    bool write(const QImage& image, const QString& name) const;
    // Runs pending events, grabs the widget, checks the picture is not blank and writes it;
    // each step is a test check of the running test function.
    void save(QWidget* widget, const QString& name) const;

    // More than two colours on a 16 x 16 grid of samples: not a blank picture.
    static bool hasContent(const QImage& image);

private:
    QString m_dir;
};
