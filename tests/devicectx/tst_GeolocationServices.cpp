/*
 * Checks how the location service moves between its modes, using position logs written by the
 * tests and replayed through Qt Positioning's nmea plugin. A list of fixes is turned into NMEA
 * text, saved in a temporary folder and handed to a new service through Settings, so the settings
 * have to be in place before the source is created. The tests then follow fast mode until a good
 * fix, a second poor fix or the time limit ends it, and what refusing and allowing location does.
 * Positions pass through UserActivity, which is reloaded from a new data folder before each test.
 */
#include "foundation/user/UserActivity.h"
#include "foundation/platform/LocationSource.h"
#include "foundation/platform/MemoryEncryptedStore.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/services/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Frames a body as an NMEA sentence. The checksum is the XOR of the characters between '$' and
// '*', as two upper-case hex digits: "AB" gives 0x41 ^ 0x42 = 0x03, so the line is "$AB*03". The
// padding matters because number() alone would write "3".
QByteArray sentence(const QByteArray& body)
{
    char sum = 0;
    for (char c : body)
        sum ^= c;
    return '$' + body + '*' + QByteArray::number(quint8(sum), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// One position in signed degrees, negative for south and west. With the formula below, an hdop of
// 1.5 means 150 m, which the tests expect to count as good, while 5 and 8 mean 500 m and 800 m and
// count as poor.
struct Fix
{
    double latitude;
    double longitude;
    double hdop; // accuracy = 2 x hdop x 50 m (the range error the tests set)
};

// Writes degrees and minutes in the joined NMEA form. -6.2 with two degree digits becomes 6
// degrees and 0.2 x 60 = 12 minutes, "0612.0000"; 106.8 with three becomes "10648.0000". The sign
// is dropped, so the caller adds the hemisphere letter.
QByteArray coordinate(double value, int degreeDigits)
{
    const double a = std::abs(value);
    const int degrees = int(a);
    const double minutes = (a - degrees) * 60;
    return QByteArray::number(degrees).rightJustified(degreeDigits, '0') +
           QByteArray::number(minutes, 'f', 4).rightJustified(7, '0');
}

// An NMEA log with one GGA and RMC pair per fix, 100 ms apart.
QByteArray nmeaLog(const QList<Fix>& fixes)
{
    QByteArray log;
    for (int i = 0; i < fixes.size(); ++i) {
        const Fix& f = fixes.at(i);
        // Index 12 gives "120001.20", 1.2 s after the first fix. The seconds field has room for
        // 600 fixes; the longest list here has 40.
        const QByteArray time = "1200" + QByteArray::number(i / 10).rightJustified(2, '0') + '.' +
                                QByteArray::number(i % 10) + '0';
        const QByteArray lat = coordinate(f.latitude, 2) + (f.latitude < 0 ? ",S" : ",N");
        const QByteArray lon = coordinate(f.longitude, 3) + (f.longitude < 0 ? ",W" : ",E");
        // GGA carries the hdop from which the accuracy is worked out. RMC repeats the time and
        // position and adds the date, which GGA lacks.
        log += sentence("GPGGA," + time + ',' + lat + ',' + lon + ",1,08," + QByteArray::number(f.hdop) + ",10.0,M,0.0,M,,");
        log += sentence("GPRMC," + time + ",A," + lat + ',' + lon + ",0.0,0.0,010124,,,A");
    }
    return log;
}

} // namespace

class TestGeolocation : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    // Declared after m_root and so destroyed before it: the service is gone before the folder
    // holding its log is removed.
    std::unique_ptr<GeolocationServices> m_geo;

    // A service on the nmea plugin replaying the fixes; the fast-mode limit is timeoutMs.
    GeolocationServices* service(const QList<Fix>& fixes, int timeoutMs = 5000)
    {
        const QString path = m_root->filePath(QStringLiteral("log.nmea"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // For an empty list the log has one RMC sentence with status V, meaning no valid position.
        // The sensor is then present but never delivers a fix.
        f.write(fixes.isEmpty() ? sentence("GPRMC,120000.00,V,,,,,,,010124,,,N") : nmeaLog(fixes));
        f.close();
        Settings::instance().set(QStringLiteral("location/nmea_source"), path);
        // Replaces any earlier service. The returned pointer stays owned by m_geo and is valid
        // until the next service() or init().
        m_geo = std::make_unique<GeolocationServices>(LocationSource::create());
        // The arguments are the normal interval, the fast interval and the fast-mode limit, in
        // milliseconds.
        m_geo->setIntervals(60000, 20, timeoutMs);
        return m_geo.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QtPositioning hides plugins marked untestable (nmea among them) from test runs.
        qunsetenv("QT_QTESTLIB_RUNNING");
        Settings::instance().set(QStringLiteral("location/plugin"), QStringLiteral("nmea"));
        // This is the 50 m range error in the accuracy formula beside Fix::hdop; changing it
        // changes which fixes count as good.
        Settings::instance().set(QStringLiteral("location/nmea_uere"), QStringLiteral("50"));
        EncryptedStore::setInstance(std::make_unique<MemoryEncryptedStore>());
    }

    void init()
    {
        // The service is dropped first, because the next line deletes the folder its log lies in.
        m_geo.reset();
        m_root = std::make_unique<QTemporaryDir>();
        Settings::instance().set(QStringLiteral("storage/data_dir"), m_root->filePath(QStringLiteral("data")));
        // Makes UserActivity read from the new folder, so that a position saved by one test is not
        // restored in the next.
        UserActivity::getInstance()->reload();
    }

    void goodFirstFixEndsFastModeAtOnce()
    {
        // An hdop of 1.5 gives 150 m, good enough for the first fix to end fast mode and move the
        // interval from 20 to 60000 ms.
        GeolocationServices* geo = service({{-6.2, 106.8, 1.5}, {-6.3, 106.9, 1.5}});
        geo->startGeoTag();
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Fast);
        QVERIFY(geo->fastTimerRunning());
        QCOMPARE(geo->source()->updateInterval(), 20);
        QVERIFY(QTest::qWaitFor([&] { return geo->updateCount() >= 1; }));
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Normal);
        QVERIFY(!geo->fastTimerRunning());
        QCOMPARE(geo->source()->updateInterval(), 60000);
        QVERIFY(qAbs(geo->latitude - -6.2) < 1e-6);
        QVERIFY(qAbs(geo->longitude - 106.8) < 1e-6);
        // Stored for the next run, which starts from it.
        UserActivity::getInstance()->reload();
        QCOMPARE(UserActivity::getInstance()->getLastLatitude(), geo->latitude);
        QCOMPARE(UserActivity::getInstance()->getLastLongitude(), geo->longitude);
        // A service without a real source has no sensor, so the latitude it shows can only be the
        // stored one.
        GeolocationServices next(new LocationSource(nullptr));
        next.startGeoTag();
        QCOMPARE(next.latitude, geo->latitude);
        QCOMPARE(next.mode(), GeolocationServices::Mode::NoSensor);
        QVERIFY(next.isMuted());
    }

    void poorFixesEndFastModeOnTheSecond()
    {
        // The first fix (500 m) is too poor to end fast mode. The second ends it although it is
        // poorer still (800 m), and its position is taken.
        GeolocationServices* geo = service({{-6.2, 106.8, 5}, {-6.25, 106.85, 8}, {1, 2, 8}});
        geo->startGeoTag();
        QVERIFY(QTest::qWaitFor([&] { return geo->updateCount() >= 1; }));
        // The wait runs the event loop and may return after two updates, so the state between them
        // is checked only if it was caught.
        if (geo->updateCount() == 1) {
            QCOMPARE(geo->mode(), GeolocationServices::Mode::Fast);
            QVERIFY(geo->fastTimerRunning());
        }
        QVERIFY(QTest::qWaitFor([&] { return geo->updateCount() >= 2; }));
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Normal);
        QVERIFY(!geo->fastTimerRunning());
        // A third update may already have moved the latitude to 1, so the value is required only
        // while the count is 2.
        QVERIFY2(qAbs(geo->latitude - -6.25) < 1e-6 || geo->updateCount() > 2, qPrintable(QString::number(geo->latitude, 'f', 8) + QLatin1Char(' ') + QString::number(geo->updateCount())));
    }

    void noFixBeforeTheLimitKeepsTheRestoredPosition()
    {
        UserActivity::getInstance()->saveLastLatitude(3.5);
        UserActivity::getInstance()->saveLastLongitude(98.6);
        GeolocationServices* geo = service({}, 300);
        QElapsedTimer clock;
        clock.start();
        geo->startGeoTag();
        QCOMPARE(geo->latitude, 3.5);
        QTest::qWait(100);
        // It comes about 100 ms into the 300 ms limit. A restarted limit would end near 400 ms, so
        // the bound of 390 ms below tells the two cases apart.
        geo->startGeoTag(); // a second start does not restart the limit
        QVERIFY(QTest::qWaitFor([&] { return geo->mode() == GeolocationServices::Mode::Normal; }));
        QVERIFY2(clock.elapsed() < 390, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(geo->latitude, 3.5);
        QCOMPARE(geo->longitude, 98.6);
        // No fix was counted, so it was the limit that ended fast mode.
        QCOMPARE(geo->updateCount(), 0);
    }

    void refusedAndAllowedDuringTheRun()
    {
        QList<Fix> fixes;
        // Forty fixes last 4 s, longer than the test needs, and each has its own latitude, so any
        // update that gets through changes the position.
        for (int i = 0; i < 40; ++i)
            fixes.append({10.0 + i, 20.0, 5});
        GeolocationServices* geo = service(fixes, 200);
        geo->startGeoTag();
        QVERIFY(QTest::qWaitFor([&] { return geo->updateCount() >= 2; }));
        geo->source()->setAllowed(false);
        // Refusal takes effect inside setAllowed(); there is no wait before this check.
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Refused);
        QVERIFY(geo->isMuted());
        const double kept = geo->latitude;
        QTest::qWait(300); // updates would have arrived every 100 ms
        QCOMPARE(geo->latitude, kept);
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Refused);

        geo->source()->setAllowed(true);
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Fast);
        // Allowing location again starts afresh: fast mode returns and updates are counted from 0.
        QCOMPARE(geo->updateCount(), 0);
        QVERIFY(QTest::qWaitFor([&] { return geo->updateCount() >= 1; }));
        QVERIFY(geo->latitude != kept);
    }

    void refusedBeforeStart()
    {
        GeolocationServices* geo = service({{1, 2, 1}});
        // Refused before the start, the service must not begin fast mode or its timer, although
        // the log holds a good fix (100 m).
        geo->source()->setAllowed(false);
        geo->startGeoTag();
        QCOMPARE(geo->mode(), GeolocationServices::Mode::Refused);
        QVERIFY(!geo->fastTimerRunning());
    }
};

QTEST_GUILESS_MAIN(TestGeolocation)
#include "tst_GeolocationServices.moc"
