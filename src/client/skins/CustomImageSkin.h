#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

class QLabel;
class QPainter;

// Draws an image host (a label showing a picture): an optional background rectangle
// (bgFill, from the host's "backgroundColor" and "backgroundAlpha" styles, read as
// dynamic properties), the picture (imageDisplay), a progress mark while loading and a
// placeholder picture when the picture is invalid. Disabled draws everything at 0.5.
class CustomImageSkin : public QObject
{
    Q_OBJECT
public:
    // The skin is owned by its host.
    explicit CustomImageSkin(QLabel* host);

    // The loader's state: "uninitialized" (initial), "loading", "ready" or "invalid".
    void setState(const QString& state);
    // The state drawn: the loader's state, or "disabled" while the host is disabled.
    QString state() const;
    // Whether the background rectangle is shown (the host has a "backgroundColor" style).
    bool backgroundVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void paintPlaceholder(QPainter& p, const QRectF& r);
    void paintProgress(QPainter& p, const QRectF& r);
    QPointer<QLabel> m_host;
    QString m_state = QStringLiteral("uninitialized");
    QVariantAnimation m_spin;
};
