#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/util/HttpUtil.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointer>
#include <memory>

class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;
class QTemporaryDir;

// The snapshot share form: the captured picture, the network to share it on, and the
// upload that returns the share link.
class SharePreview : public PanelFrame
{
    Q_OBJECT
public:
    static constexpr int SHARE_FACEBOOK = 0;
    static constexpr int SHARE_TWITTER = 1;

    struct ShareType
    {
        int id;
        QString label;
        QString thumbnail;
    };

    explicit SharePreview(QWidget* parent = nullptr);
    ~SharePreview() override;

    // The picture to share (what imgHolder holds); a null image leaves the form without one.
    void setImage(const QImage& image);
    QImage image() const;

    // Submit: with a picture, the progress view first, then the upload once it shows.
    void submit();
    void cancel();

    // "Screenshot_" and the local time's fields without leading zeros, then ".jpg".
    static QString fileName(const QDateTime& at);
    // The folder of the upload under way, none between uploads.
    QString tempDirPath() const;
    bool uploading() const { return m_upload != nullptr; }

    QLabel* title;
    QLabel* imgHolder;
    QPushButton* btSubmit;
    QPushButton* btCancel;
    QList<ShareType> listShareType;
    QListView* shareTypeList;

private:
    void upload();
    void onReply(const QByteArray& body);
    void fail(const QString& text);
    void finish();
    void removeTempDir();

    QStandardItemModel* m_types;
    std::unique_ptr<QTemporaryDir> tempDir;
    QPointer<HttpUpload> m_upload;
};
