#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/components/BusyIndicator.h"
#include "client/media/StreamAlert.h"
#include "foundation/manager/LanguageManager.h"

#include <QPushButton>
#include <QTest>

// The stream pop-up over the main screen while a stream request waits, and after its
// time-out has turned it into the lost-connection notice.
class TestStreamAlert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitingThenTimedOut()
    {
        ReviewBackdrop owner;
        owner.resize(960, 540);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        StreamAlert alert;
        alert.resize(owner.size());
        alert.open(&owner, true);
        alert.setMessage(LanguageManager::instance().getTranslation(QStringLiteral("pleasewait")));
        alert.progressIndicator->show();
        alert.btnClose->hide();
        ReviewShot().save(&owner, QStringLiteral("streamalert-waiting"));
        // The 30 s time-out, run at once.
        alert.timeOutTimer()->start(1);
        QTRY_VERIFY(alert.btnClose->isVisible());
        alert.progressIndicator->hide();
        QCOMPARE(alert.message(),
                 LanguageManager::instance().getTranslation(QStringLiteral("connectionlost")));
        ReviewShot().save(&owner, QStringLiteral("streamalert-timed-out"));
    }
};

QTEST_MAIN(TestStreamAlert)
#include "tst_StreamAlert.moc"
