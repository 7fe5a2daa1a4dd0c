/*
 * Shows a picture with a choice of share types and uploads it with the chosen one. submit puts up
 * the progress view and defers the work to the event loop; upload encodes the picture, writes it
 * to a temporary folder and starts the request; a reply or an error leads to finish, which
 * releases what the upload held. m_upload is the shared state: non-null means a request is
 * running, and the callbacks compare themselves with it so that an ended request does not act on a
 * newer one.
 */
#include "client/share/SharePreview.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/share/ItemShareTypeRenderer.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "foundation/event/FileEvents.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/RequestingService.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/Trace.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Shows its picture whole within its area, whatever size the picture is.
class PictureHolder : public QLabel
{
public:
    explicit PictureHolder(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap picture = pixmap();
        if (picture.isNull())
            return;
        // Scaling happens only while painting, so the stored pixmap keeps its full size and
        // image() returns that for the upload. A 1920x1080 picture in a 400x300 area is drawn
        // 400x225, starting 37 down.
        const QSize size = picture.size().scaled(this->size(), Qt::KeepAspectRatio);
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                     picture);
    }
};

// Null when there is no main view or it has no controller, so callers test the result before using
// it.
MainController* controller()
{
    MainView* root = MainView::existing();
    return root ? root->controller() : nullptr;
}
} // namespace

SharePreview::SharePreview(QWidget* parent) : PanelFrame(parent), m_types(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("sharePreview"));
    title = DialogParts::textLabel(26, this, true);
    title->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    imgHolder = new PictureHolder(this);
    imgHolder->setMinimumHeight(120);
    shareTypeList = new QListView(this);
    shareTypeList->setObjectName(QStringLiteral("shareTypeList"));
    shareTypeList->setViewMode(QListView::IconMode);
    shareTypeList->setFlow(QListView::LeftToRight);
    shareTypeList->setMovement(QListView::Static);
    shareTypeList->setFrameShape(QFrame::NoFrame);
    shareTypeList->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    shareTypeList->setItemDelegate(new ItemShareTypeRenderer(shareTypeList));
    shareTypeList->setModel(m_types);
    shareTypeList->setFixedHeight(112);
    btSubmit = DialogParts::button(QStringLiteral("send"), this);
    btCancel = DialogParts::button(QStringLiteral("cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btCancel);
    buttons->addWidget(btSubmit);
    content()->addWidget(title);
    content()->addWidget(imgHolder, 1);
    content()->addWidget(shareTypeList);
    content()->addLayout(buttons);
    static_cast<QBoxLayout*>(layout())->setStretchFactor(content(), 100);

    listShareType = {
        {SHARE_FACEBOOK, QStringLiteral("Facebook"), QStringLiteral("@Embed('kavro/assets/ic-fb2.png')")},
        {SHARE_TWITTER, QStringLiteral("Twitter"), QStringLiteral("@Embed('kavro/assets/ic-twitter2.png')")},
    };
    for (const ShareType& type : listShareType) {
        auto* item = new QStandardItem(type.label);
        item->setData(type.id, Qt::UserRole);
        m_types->appendRow(item);
        if (type.thumbnail.isEmpty())
            continue;
        // The thumbnail may arrive later, when rows have moved or gone. A persistent index follows
        // its row and turns invalid when the row is removed, and the picture is then dropped.
        const QPersistentModelIndex index = item->index();
        ImageUtil::setImageFromUrl({m_types,
                                    [this, index](const ImageSource& source) {
                                        if (index.isValid())
                                            m_types->setData(index, source.toImage(),
                                                             Qt::DecorationRole);
                                    }},
                                   type.thumbnail, QStringLiteral("assets/apps48.png"), QString());
    }
    // The first type starts out chosen, so submit has a selection without a tap on the list.
    shareTypeList->setCurrentIndex(m_types->index(0, 0));

    connect(btSubmit, &QPushButton::clicked, this, &SharePreview::submit);
    connect(btCancel, &QPushButton::clicked, this, &SharePreview::cancel);
    hide();
}

SharePreview::~SharePreview()
{
    if (m_upload)
        m_upload->abort();
}

void SharePreview::setImage(const QImage& image)
{
    if (image.isNull())
        imgHolder->clear();
    else
        imgHolder->setPixmap(QPixmap::fromImage(image));
}

QImage SharePreview::image() const
{
    return imgHolder->pixmap().toImage();
}

void SharePreview::cancel()
{
    // Only hides the panel: an upload already running goes on, and its reply is still handled.
    hide();
}

QString SharePreview::fileName(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    // Numbers carry no leading zeros, so a time of 9:07:02 ends the name as 972. Names can
    // therefore coincide, but each upload writes into a fresh folder.
    return QStringLiteral("Screenshot_") + QString::number(d.year()) + QString::number(d.month()) +
           QString::number(d.day()) + QString::number(t.hour()) + QString::number(t.minute()) +
           QString::number(t.second()) + QStringLiteral(".jpg");
}

QString SharePreview::tempDirPath() const
{
    return tempDir ? tempDir->path() : QString();
}

void SharePreview::submit()
{
    if (image().isNull() || m_upload)
        return;
    const QModelIndex chosen = shareTypeList->currentIndex();
    if (!chosen.isValid())
        return;
    if (MainController* c = controller())
        c->showProgressView(DialogParts::tr(QStringLiteral("pleasewait")));
    // The encoding starts once the progress view has been drawn.
    QTimer::singleShot(0, this, [this] {
        // repaint draws at once, while update would wait for the event loop, which the encoding is
        // about to hold up.
        if (MainView* root = MainView::existing())
            root->repaint();
        upload();
    });
}

void SharePreview::upload()
{
    // The choice is read again because the event loop has run since submit and the selection may
    // have changed. Without one, finish takes down the progress view that submit put up.
    const QModelIndex chosen = shareTypeList->currentIndex();
    if (!chosen.isValid() || m_upload) {
        finish();
        return;
    }
    const QString shareType = chosen.data(Qt::DisplayRole).toString();
    MainController* c = controller();
    const QUrl url(Config::SERVICE_PATH + QStringLiteral("services/upload_screenshot"));
    // The upload carries the service's authorization: only to the service itself.
    if (!RequestingService::isTrustedAddress(url)) {
        fail(QStringLiteral("the upload address is not the service's"));
        return;
    }
    // From here on, failures go through fail and replies through onReply; both call finish, which
    // enables the button again.
    btSubmit->setEnabled(false);
    if (c)
        c->showProgressView(DialogParts::tr(QStringLiteral("uploading")) + QStringLiteral(".. ") +
                            DialogParts::tr(QStringLiteral("pleasewait")));

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory first gives the exact size that the file write below is checked
    // against.
    if (!image().save(&buffer, "JPG", 100)) {
        fail(QStringLiteral("the picture could not be encoded"));
        return;
    }
    tempDir = std::make_unique<QTemporaryDir>();
    if (!tempDir->isValid()) {
        // The reason is copied before the reset destroys the object that holds it.
        const QString why = tempDir->errorString();
        tempDir.reset();
        fail(why);
        return;
    }
    const QString path = tempDir->filePath(fileName(QDateTime::currentDateTime()));
    QFile file(path);
    // A short write counts as failure. QFile buffers its writes, so flush makes a full disk show
    // here, where it can still be reported.
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.flush()) {
        // Read before close, which can clear the error text.
        const QString why = file.errorString();
        file.close();
        fail(why);
        return;
    }
    file.close();
    // The scale runs to 100, so this shows a first sign of progress before any bytes are sent.
    if (c)
        c->updateProgressView(1);

    FieldMap fields;
    fields.insert(QStringLiteral("share_type"), shareType);
    QString productId = QStringLiteral("0");
    UserActivity* user = UserActivity::getInstance();
    const ChannelPtr channel = user->getLastViewed();
    const bool playing = c && c->isPlaying;
    // With channel 12 and program 345 playing, product_id is 345 and channel_type_id still comes
    // from the channel. Without a last program, product_id is 12. When nothing plays it stays 0
    // and channel_type_id is not sent.
    if (playing && channel) {
        productId = channel->channel_id.value();
        if (const ProgramPtr program = user->getLastProgram())
            productId = program->program_id.value();
        fields.insert(QStringLiteral("channel_type_id"), QString::number(channel->channel_type_id.value()));
    }
    fields.insert(QStringLiteral("product_id"), productId);
    const AppsPtr apps = AppsServices::getInstance()->apps;
    fields.insert(QStringLiteral("apps_id"), apps ? apps->apps_id.toString() : QString());

    HttpUpload* up = HttpUtil::getInstance()->uploadFileNew(url, fields, path,
                                                           QStringLiteral("image_file"), this);
    // Set before the listeners are added, since each of them compares its own upload with it.
    m_upload = up;
    up->addEventListener(
        ProgressEvent::PROGRESS,
        [this, up](const Event& e) {
            if (up != m_upload)
                return;
            const auto& p = static_cast<const ProgressEvent&>(e);
            // 50 of 200 bytes gives 25. A total of 0 takes the first branch, so it is never
            // divided by.
            if (MainController* mc = controller())
                mc->updateProgressView(p.bytesLoaded >= p.bytesTotal
                                           ? 100.0
                                           : 100.0 * double(p.bytesLoaded) / double(p.bytesTotal));
        },
        this);
    up->addEventListener(
        DataEvent::UPLOAD_COMPLETE_DATA,
        [this, up](const Event& e) {
            if (up == m_upload)
                onReply(static_cast<const DataEvent&>(e).data);
        },
        this);
    up->addEventListener(
        IOErrorEvent::IO_ERROR,
        [this, up](const Event& e) {
            if (up == m_upload)
                fail(static_cast<const IOErrorEvent&>(e).text);
        },
        this);
}

void SharePreview::onReply(const QByteArray& body)
{
    finish();
    const QJsonObject reply = HttpUtil::responseJSON(body).toObject();
    MainController* c = controller();
    // Going through QVariant accepts both the number 1 and the string "1". A missing rcode, or a
    // body that is not a JSON object, gives 0 and ends in the failure branch.
    const int rcode = reply.value(QStringLiteral("rcode")).toVariant().toInt();
    const QString shareUrl = reply.value(QStringLiteral("share_url")).toString();
    // Only this case hides the panel. In the other two it stays open with its picture, so the user
    // can submit again.
    if (rcode == 1 && reply.contains(QStringLiteral("share_url"))) {
        hide();
        if (c)
            c->openWebView(title->text(), shareUrl);
    } else if (rcode == 1) {
        if (c)
            c->showAlert(QStringLiteral("Upload Success but unable to open share link"));
    } else {
        const QString message = reply.value(QStringLiteral("message")).toString();
        if (c)
            c->showAlert(message.isEmpty() ? QStringLiteral("Upload Failed!") : message);
    }
}

void SharePreview::fail(const QString& text)
{
    qCWarning(lcTrace).noquote() << "Screenshot upload failed:" << text;
    // finish comes before the alert, so the progress view is closed by the time the message is
    // shown.
    finish();
    if (MainController* c = controller())
        c->showAlert(DialogParts::tr(QStringLiteral("unabletouploadimage")) + QLatin1Char(':') +
                     text);
}

// Also runs on paths where no request was started, so m_upload and tempDir may both be null here.
void SharePreview::finish()
{
    // This can run inside one of the upload's own listeners, so deletion waits for the event loop;
    // deleting it directly would destroy the object while it is still dispatching.
    if (m_upload)
        m_upload->deleteLater();
    // An event the old upload still sends before its deletion now fails the comparison in its
    // listener and is ignored.
    m_upload = nullptr;
    btSubmit->setEnabled(true);
    if (MainController* c = controller())
        c->closeProgressView();
    // The upload was given a path inside this folder, so the folder has to stay until the transfer
    // has ended.
    removeTempDir();
}

void SharePreview::removeTempDir()
{
    // QTemporaryDir removes the folder and its content when it goes.
    tempDir.reset();
}
