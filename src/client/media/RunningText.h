#pragma once

#include <QVariantMap>
#include <QWidget>

// The channel ticker: the ads service's ticker messages scrolled one after another.
class RunningText : public QWidget
{
    Q_OBJECT
public:
    explicit RunningText(QWidget* parent = nullptr);

    // Stops the scrolling and its retry, empties and hides the ticker.
    void stopRunningText();
    // Asks for the ticker ads of {"channel_id"}.
    void getAdsList(const QVariantMap& fields);

    QVariantMap lastFields() const { return m_fields; }

private:
    QVariantMap m_fields;
};
