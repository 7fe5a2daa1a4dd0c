#pragma once

#include <QTextEdit>

// Read-only rich text given as HTML (server text among it). Not editable, not selectable,
// takes no focus. Nothing the HTML names is ever loaded (no images, style sheets or other
// resources, local or remote) and no link is followed.
class HTMLLabel : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit HTMLLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Replaces the whole content with the HTML; the empty text clears it.
    void setText(const QString& html);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_text;
};
