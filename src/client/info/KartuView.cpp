/*
 * Builds the member card view and fills it from one service answer. getDataKartu() sends the
 * request, and onAnswer() spreads the reply over the pictures, the form fields and the caption of
 * the register button. That caption is also state, since openRegister() reads it to decide whether
 * sending is offered. Pictures pass through into(), which keeps the unscaled image on its label so
 * that resizeEvent() can scale it afresh. The two pop-ups lie outside the layout and are centred
 * by placePopUps().
 */
#include "client/components/KeyboardTarget.h"
#include "client/info/KartuView.h"

#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoRequest.h"
#include "client/info/InfoValues.h"
#include "client/skins/Theme.h"
#include "foundation/services/ProductServices.h"
#include "foundation/util/ImageUtil.h"

#include <QEvent>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* picture(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setScaledContents(false);
    return l;
}

// Shows a source in a label, scaled to the label's size.
ImageTarget into(QLabel* label)
{
    // Wraps the label with a callback that does the drawing once a source is there. The label is
    // captured as a bare pointer.
    return ImageTarget{label, [label](const ImageSource& s) {
                           const QImage image = s.toImage();
                           // The full-size image is kept as a property because the pixmap below is
                           // already reduced. resizeEvent() scales from this copy, so repeated
                           // resizing does not blur the picture step by step.
                           label->setProperty("source", image);
                           // A label without an area yet would scale the image to nothing, so the
                           // thumbnail size of 160 by 100 stands in.
                           const QSize size = label->size().isEmpty() ? QSize(160, 100) : label->size();
                           label->setPixmap(QPixmap::fromImage(
                               image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                       }};
}

void setAlpha(QWidget* w, qreal alpha)
{
    // Reuses the effect already on the widget and creates one only the first time, so switching
    // sides back and forth changes a number instead of replacing the effect.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::font(Theme::FONT_BODY));
    return b;
}

QFrame* popUp(const QString& name, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule would
    // also draw the border and background around each label inside the pop-up.
    f->setStyleSheet(u"QFrame#%1 { background: rgba(20,20,30,235); border: 1px solid #888; "
                     "border-radius: 8px } QLabel { color: white }"_s.arg(name));
    f->hide();
    return f;
}

} // namespace

KartuView::KartuView(QWidget* parent) : InfoView(parent), m_request(new InfoRequest(this))
{
    setObjectName(u"kartuView"_s);
    setBackgroundColor(QColor(0x10, 0x10, 0x18));
    titleHeader()->setObjectName(u"formTitle"_s);
    // The header's close, as on the other information views: a pointer has no BACK key.

    auto* body = new QHBoxLayout;
    auto* large = new QVBoxLayout;
    imgDepan = picture(u"imgDepan"_s, this);
    imgBelakang = picture(u"imgBelakang"_s, this);
    imgDepan->setMinimumSize(320, 200);
    imgBelakang->setMinimumSize(320, 200);
    large->addWidget(imgDepan, 1);
    large->addWidget(imgBelakang, 1);
    body->addLayout(large, 3);

    auto* side = new QVBoxLayout;
    thumbnailDepan = picture(u"thumbnailDepan"_s, this);
    thumbnailBelakang = picture(u"thumbnailBelakang"_s, this);
    // A QLabel has no clicked signal, so the thumbnails report their clicks through eventFilter().
    for (QLabel* t : {thumbnailDepan, thumbnailBelakang}) {
        t->setFixedSize(160, 100);
        t->setCursor(Qt::PointingHandCursor);
        t->installEventFilter(this);
        side->addWidget(t);
    }
    btQRCode = button(u"QR Code"_s, u"btQRCode"_s, this);
    btRegister = button(u"Register"_s, u"btRegister"_s, this);
    btBluetooth = button(u"Bluetooth"_s, u"btBluetooth"_s, this);
    btNFC = button(u"NFC"_s, u"btNFC"_s, this);
    for (QPushButton* b : {btQRCode, btRegister, btBluetooth, btNFC})
        side->addWidget(b);
    side->addStretch(1);
    body->addLayout(side, 1);
    content()->addLayout(body, 1);

    popUpQRCode = popUp(u"popUpQRCode"_s, this);
    auto* qr = new QVBoxLayout(popUpQRCode);
    imgQRCode = picture(u"imgQRCode"_s, popUpQRCode);
    imgQRCode->setFixedSize(240, 240);
    btCloseQRCode = button(u"Close"_s, u"btCloseQRCode"_s, popUpQRCode);
    qr->addWidget(imgQRCode, 0, Qt::AlignCenter);
    qr->addWidget(btCloseQRCode, 0, Qt::AlignCenter);

    popUpRegister = popUp(u"popUpRegister"_s, this);
    auto* form = new QFormLayout(popUpRegister);
    txtName = new TextBox(popUpRegister);
    txtName->setObjectName(u"txtName"_s);
    txtTTL = new TextBox(popUpRegister);
    txtTTL->setObjectName(u"txtTTL"_s);
    txtNIK = new TextBox(popUpRegister);
    txtNIK->setObjectName(u"txtNIK"_s);
    txtAlamat = new TextBoxArea(popUpRegister);
    txtAlamat->setObjectName(u"txtAlamat"_s);
    form->addRow(u"Nama"_s, txtName);
    form->addRow(u"Tanggal Lahir"_s, txtTTL);
    form->addRow(u"No. Kartu"_s, txtNIK);
    form->addRow(u"Alamat"_s, txtAlamat);
    auto* actions = new QHBoxLayout;
    btSendReguister = button(u"Send"_s, u"btSendReguister"_s, popUpRegister);
    btCloseRegister = button(u"Close"_s, u"btCloseRegister"_s, popUpRegister);
    actions->addWidget(btSendReguister);
    actions->addWidget(btCloseRegister);
    form->addRow(actions);
    const bool keyboardOnly = InfoActions::virtualKeyboardInUse();
    // The three single-line fields share one loop; txtAlamat is a different class and gets the
    // same two settings after it.
    for (TextBox* t : {txtName, txtTTL, txtNIK}) {
        KeyboardTarget::setKeyboardOnly(t, keyboardOnly);
        connect(t, &TextBox::tapped, this, [t] { InfoActions::openKeyboard(t); });
    }
    KeyboardTarget::setKeyboardOnly(txtAlamat, keyboardOnly);
    connect(txtAlamat, &TextBoxArea::tapped, this, [this] { InfoActions::openKeyboard(txtAlamat); });

    connect(btQRCode, &QPushButton::clicked, this, &KartuView::openQrCode);
    connect(btCloseQRCode, &QPushButton::clicked, popUpQRCode, &QWidget::hide);
    connect(btRegister, &QPushButton::clicked, this, &KartuView::openRegister);
    connect(btSendReguister, &QPushButton::clicked, this, &KartuView::sendRegister);
    connect(btCloseRegister, &QPushButton::clicked, popUpRegister, &QWidget::hide);

    // Gives all five pictures their placeholder before anything is requested, by passing no
    // address.
    ImageUtil::setImageFromUrl(into(imgQRCode), std::nullopt, QR_PLACEHOLDER);
    for (const auto& [target, holder] : {std::pair{imgDepan, FRONT_PLACEHOLDER},
                                         {thumbnailDepan, FRONT_PLACEHOLDER},
                                         {imgBelakang, BACK_PLACEHOLDER},
                                         {thumbnailBelakang, BACK_PLACEHOLDER}})
        ImageUtil::setImageFromUrl(into(target), std::nullopt, holder);
    // Both large pictures are in the layout at this point; this call hides the back one and dims
    // the matching thumbnail.
    showFront();
}

// Puts up the waiting notice first, then sends. An answer clears the notice in onAnswer(), while a
// failure goes to showRequestError() and leaves fields and pictures as they were.
void KartuView::getDataKartu(const QString& addParam)
{
    showWaiting();
    btRegister->show();
    const FieldMap fields{{u"addParam"_s, addParam}};
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getDataKartu(fields); },
        ProductServices::DATA_KARTU_COMPLETED,
        [this](const QJsonValue& answer) { onAnswer(answer); }, [this] { showRequestError(); });
}

void KartuView::onAnswer(const QJsonValue& answerValue)
{
    clearNotice();
    const QJsonObject answer = answerValue.toObject();
    const QJsonObject data = answer.value("data"_L1).toObject();
    const bool registered = InfoValues::isOne(answer.value("isregister"_L1));
    // openRegister() compares this caption with "Register", so a changed wording must be changed
    // there too.
    btRegister->setText(registered ? u"View Data"_s : u"Register"_s);
    // Without a registration each field becomes empty, whatever the data object holds, so details
    // from an earlier answer do not stay in the form.
    const auto field = [&](const char* key) {
        return registered ? InfoValues::text(data.value(QLatin1String(key))) : QString();
    };
    txtName->setText(field("nama"));
    txtTTL->setText(field("tgl_lahir"));
    txtAlamat->setText(field("alamat"));
    txtNIK->setText(field("no_kartu"));
    // Turns a missing or empty address into nullopt, the value the constructor also uses to ask
    // for the placeholder.
    const auto address = [&](const char* key) -> std::optional<QString> {
        const QString a = InfoValues::text(answer.value(QLatin1String(key)));
        return a.isEmpty() ? std::nullopt : std::optional<QString>(a);
    };
    ImageUtil::setImageFromUrl(into(imgDepan), address("image_depan"), FRONT_PLACEHOLDER);
    ImageUtil::setImageFromUrl(into(thumbnailDepan), address("image_depan"), FRONT_PLACEHOLDER);
    ImageUtil::setImageFromUrl(into(imgBelakang), address("image_belakang"), BACK_PLACEHOLDER);
    ImageUtil::setImageFromUrl(into(thumbnailBelakang), address("image_belakang"),
                               BACK_PLACEHOLDER);
    // Unlike the card's sides, the QR picture is left as it is when the answer brings no address
    // for it.
    if (const auto qr = address("image_qrcode"))
        ImageUtil::setImageFromUrl(into(imgQRCode), qr, QR_PLACEHOLDER);
}

void KartuView::showFront()
{
    // The hidden picture gives up its place in the layout, so the shown side gets the whole
    // column. The thumbnail at 0.3 marks the side now on view.
    imgDepan->show();
    imgBelakang->hide();
    setAlpha(thumbnailDepan, 0.3);
    setAlpha(thumbnailBelakang, 1);
}

void KartuView::showBack()
{
    imgBelakang->show();
    imgDepan->hide();
    setAlpha(thumbnailBelakang, 0.3);
    setAlpha(thumbnailDepan, 1);
}

void KartuView::openQrCode()
{
    // Both pop-ups are centred on the same spot, so opening one hides the other. Placing comes
    // before showing, and raise() lifts the frame above its sibling widgets.
    popUpRegister->hide();
    placePopUps();
    popUpQRCode->show();
    popUpQRCode->raise();
}

void KartuView::openRegister()
{
    popUpQRCode->hide();
    // Once the caption reads "View Data" the pop-up only displays the holder's details, and the
    // send button is hidden.
    btSendReguister->setVisible(btRegister->text() == "Register"_L1);
    placePopUps();
    popUpRegister->show();
    popUpRegister->raise();
}

void KartuView::sendRegister()
{
    // The card has no address to register at: nothing is sent, and the pop-up stays open
    // with what was typed.
    InfoActions::showAlert(InfoActions::text(u"nothingsent"_s));
}

// Releasing any mouse button over a thumbnail turns the card to that side and ends the event here;
// everything else goes on to InfoView.
bool KartuView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == thumbnailDepan) {
            showFront();
            return true;
        }
        if (watched == thumbnailBelakang) {
            showBack();
            return true;
        }
    }
    return InfoView::eventFilter(watched, event);
}

void KartuView::resizeEvent(QResizeEvent* event)
{
    InfoView::resizeEvent(event);
    placePopUps();
    // Only the large pictures change size with the view; the thumbnails and the QR code are fixed.
    // A label that has not received an image yet is skipped.
    for (QLabel* l : {imgDepan, imgBelakang}) {
        const QImage source = l->property("source").value<QImage>();
        if (!source.isNull())
            l->setPixmap(QPixmap::fromImage(
                source.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void KartuView::placePopUps()
{
    for (QWidget* p : {popUpQRCode, popUpRegister}) {
        p->adjustSize();
        // The size is the layout's wish but at least 360 by 300. In a 1280 by 720 view, a pop-up
        // wishing for 320 by 280 gets 360 by 300 and sits at (460, 210).
        const QSize s = p->sizeHint().expandedTo(QSize(360, 300));
        p->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(),
                       s.height());
    }
}
