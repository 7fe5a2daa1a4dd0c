// Sharing what is on screen: the share targets of the last viewed item, and a snapshot of
// the root container.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/PrivacyView.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int SNAPSHOT_WIDTH = 600;
} // namespace

// Without a customer this only opens the sign-in and leaves a one-time listener that calls it
// again. With one, it describes the last viewed item to the share panel, asks for the targets and
// brings the panel to the front.
void MainController::showShareView()
{
    UserActivity* ua = UserActivity::getInstance();
    const CustomerPtr customer = ua->getCustomer();
    if (!customer) {
        // Sharing names the customer: sign in first, then share.
        showPrivacyView(PrivacyView::contentPrivacyState);
        // Three taps before signing in leave one listener, not three, so the share panel is opened
        // once.
        if (m_shareWaitsForSignIn)
            return;
        m_shareWaitsForSignIn = true;
        // The listener has to remove itself, but its handle is known only after it has been added;
        // the shared pointer carries the handle into the callback.
        auto handle = std::make_shared<Handle>();
        *handle = addEventListener(
            onLoginSuccess,
            [this, handle](const Event&) {
                removeEventListener(*handle);
                // Cleared before the retry, so that a later attempt without a customer can wait
                // again.
                m_shareWaitsForSignIn = false;
                // Without this check, a login event that left no customer stored would send the
                // user straight back to the sign-in panel.
                if (UserActivity::getInstance()->getCustomer())
                    showShareView();
            },
            this);
        return;
    }
    ShareView* share = instance->shareView;
    // With nothing viewed yet, the panel keeps the product and customer id it had before.
    if (const ChannelPtr channel = ua->getLastViewed()) {
        auto product = std::make_shared<Product>();
        const ProgramPtr program = ua->getLastProgram();
        // The programme's id comes first because channels made for VOD products carry the id -1,
        // which would not identify the item.
        const Text id = program ? program->program_id.value() : channel->channel_id.value();
        product->product_id = id;
        product->content_id = id;
        product->title = channel->alias.value();
        share->product = product;
        share->customer_id = customer->customer_id.value();
    }
    share->getShareList();
    MainView::setIncludeInLayout(share, true);
    share->show();
    share->raise();
}

void MainController::shareSnapshot()
{
    SharePreview* preview = instance->sharePreview;
    if (preview->isVisible())
        return;
    // The picture is taken before the preview is shown, so the preview does not appear in it.
    takeSnapshot();
    preview->title->setText(QStringLiteral("Share Snapshot"));
    MainView::setIncludeInLayout(preview, true);
    preview->show();
    preview->raise();
    preview->btSubmit->setEnabled(true);
}

void MainController::takeSnapshot()
{
    QLabel* holder = instance->sharePreview->imgHolder;
    // Cleared first, so a failed capture leaves the holder empty instead of showing the previous
    // picture.
    holder->clear();
    // The width is the divisor of the scale below and must not be 0.
    if (instance->width() <= 0)
        return;
    const QPixmap shot = instance->grab();
    if (shot.isNull()) {
        qCInfo(lcTrace) << "snapshot: the screen could not be captured";
        return;
    }
    // The same scale both ways: 600 px wide, the height in proportion.
    const double scale = double(SNAPSHOT_WIDTH) / instance->width();
    // A container of 1200 by 800 gives the scale 0.5 and a picture of 600 by 400. The lower limit
    // matters for very flat sizes: 3000 by 2 would round to a height of 0, and such a picture
    // would be empty.
    QPixmap picture = shot.scaled(SNAPSHOT_WIDTH, qMax(1, qRound(instance->height() * scale)),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A grab on a high-density screen carries that screen's ratio. At a ratio of 2 the 600 pixels
    // would be laid out as 300, so it is set to 1.
    picture.setDevicePixelRatio(1);
    holder->setPixmap(picture);
}
