/*
 * Checks what the app remembers between runs: user activity, the customer and secrets, the device
 * id, the language choice and the key-value store underneath. init() points the settings at a new
 * temporary folder and installs an in-memory secret store before each test, then reloads the
 * singletons. A typical test saves through UserActivity or LanguageManager, calls restart() to
 * drop what is in memory, and reads again, so the second read has to come from the stores. Others
 * write files or entries directly to imitate older, damaged or foreign data, or look at the files
 * to see where a value ended up.
 */
#include "foundation/user/UserActivity.h"
#include "foundation/manager/ExtensionManager.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/DesktopDeviceIdExtension.h"
#include "foundation/platform/KeychainEncryptedStore.h"
#include "foundation/platform/KeyValueStore.h"
#include "foundation/platform/MemoryEncryptedStore.h"
#include "foundation/services/Settings.h"
#include "foundation/util/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

// Answers with fixed values in place of the machine's own, so the choice of id can be tested with
// known input.
class FakeExtension : public DeviceIdExtension
{
public:
    FakeExtension(bool supported, QVariantMap properties) : m_supported(supported), m_properties(std::move(properties)) {}
    bool isSupported() const override { return m_supported; }
    QVariantMap systemProperties() const override { return m_properties; }

private:
    bool m_supported;
    QVariantMap m_properties;
};

// A file that cannot be opened gives an empty array, the same as an empty file, so a test that
// must tell them apart has to check existence itself.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes raw bytes past the app's own writers, which is how the tests plant damaged content. The
// folder is created first because a fresh test root has none. A failed QVERIFY marks the test as
// failed but returns only from this helper.
void writeAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Every stored entry's text, to look for secrets in the plain store.
QByteArray plainStoreText()
{
    // Only files directly in the store's folder are read, and their contents are joined without
    // separators, which is enough for substring searches.
    QByteArray all;
    QDir dir(KeyValueStore::getInstance()->directory());
    for (const QString& name : dir.entryList(QDir::Files))
        all += readAll(dir.filePath(name));
    return all;
}

} // namespace

class TestUserActivity : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    // Not owned: EncryptedStore holds the object, and this pointer lets tests look at its
    // contents, count its reads or switch it off. It is valid until the next init() installs
    // another store.
    MemoryEncryptedStore* m_secrets = nullptr;
    // A singleton that outlives each test, so values of one test would leak into the next without
    // the reload in init().
    UserActivity* ua = UserActivity::getInstance();

    // Kept apart from docsDir() so that a test can move the data folder alone, as a second edition
    // would have it.
    QString dataDir() const { return m_root->filePath(QStringLiteral("data")); }
    QString docsDir() const { return m_root->filePath(QStringLiteral("documents")); }

    // A restart: nothing read so far is remembered, the encrypted store keeps its secrets.
    void restart() { ua->reload(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see each other's entries either.
    void init()
    {
        // Assigning a new folder also deletes the previous one with its files.
        m_root = std::make_unique<QTemporaryDir>();
        Settings::instance().set(QStringLiteral("storage/data_dir"), dataDir());
        Settings::instance().set(QStringLiteral("storage/documents_dir"), docsDir());
        auto secrets = std::make_unique<MemoryEncryptedStore>();
        // The plain pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        m_secrets = secrets.get();
        EncryptedStore::setInstance(std::move(secrets));
        // Comes after the settings and the secret store are in place, because the reload reads
        // from both. Done earlier, it would pick up the previous test's folder and secrets.
        restart();
        // Fixes the locale so that results depend neither on the machine nor on the chain an
        // earlier test left behind.
        LanguageManager::instance().setLocaleChain({QStringLiteral("en_US")});
    }

    // Objects read as absent, while plain numbers and texts have defaults. The click sound is the
    // one value here whose default is on, so a missing entry must not be read as false.
    void freshInstallGivesAbsentValues()
    {
        QVERIFY(!ua->getCustomer());
        QVERIFY(!ua->getMorikUser());
        QVERIFY(!ua->getLastViewed());
        QVERIFY(!ua->getLastProgram());
        QVERIFY(!ua->getLastWeather());
        QVERIFY(!ua->getScheduleNow());
        QVERIFY(!ua->getReferenceUserActivateDate());
        QCOMPARE(ua->getAudioClickPref(), true);
        // A null and an empty QString compare equal, so these three lines accept either.
        QCOMPARE(ua->getMobileId(), QString());
        QCOMPARE(ua->getMenuJsonString(), QString());
        QCOMPARE(ua->getMenuGeneratedDate(), QString());
        for (int v : {ua->getLowPower(), ua->getModeDevice(), ua->getFontSize(), ua->getIconSize(),
                      ua->getPlayListIdx(), ua->getCountDownloadReminder()})
            QCOMPARE(v, 0);
        QCOMPARE(ua->getSeekTime(), 0.0);
        QCOMPARE(ua->getLastLatitude(), 0.0);
        QCOMPARE(ua->getLastLongitude(), 0.0);
        QCOMPARE(LanguageManager::instance().getLanguage(), LanguageManager::defaultLanguage());
        QCOMPARE(LanguageManager::instance().getSelectedIndex(), 0);
    }

    // The menu is kept as the bytes received; a menu an earlier version kept as a JSON text
    // entry is read until the next menu replaces it.
    void menuKeptAsReceived()
    {
        KeyValueStore* store = KeyValueStore::getInstance();
        const QString key = QStringLiteral("kavro-menu-json-string");
        store->set(key, QJsonValue(QStringLiteral("{\"menu_list\":[{\"title\":\"Berita \\u00e9\"}]}")));
        restart();
        QCOMPARE(ua->getMenuJson(),
                 QByteArray("{\"menu_list\":[{\"title\":\"Berita \\u00e9\"}]}"));

        // Odd spacing, a raw two-byte é and a closing newline would not all survive parsing and
        // writing again, so equality shows that the bytes were left alone.
        const QByteArray answer = "{ \"menu_list\" : [ {\"title\":\"Caf\xc3\xa9\"} ] }\n";
        ua->saveMenuJson(answer);
        QCOMPARE(ua->getMenuJson(), answer);
        // The first comparison can be answered from memory; after the restart the same bytes have
        // to come from disk.
        restart();
        QCOMPARE(ua->getMenuJson(), answer);
        QFile raw(store->directory() + QLatin1Char('/') + key + QStringLiteral(".raw"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), answer);
        // The new form replaces the old one: with both files present, a reader could not tell
        // which menu is current.
        QVERIFY(!QFile::exists(store->directory() + QLatin1Char('/') + key + QStringLiteral(".json")));

        // Clearing has to hold across a restart as well, with no older menu coming back.
        ua->saveMenuJson(std::nullopt);
        restart();
        QCOMPARE(ua->getMenuJson(), QByteArray());
    }

    // Each value differs from its default, so a save that was lost shows up as the default after
    // the restart. The list covers objects, numbers, texts and the language, which LanguageManager
    // keeps.
    void everyValueSurvivesARestart()
    {
        auto channel = std::make_shared<Channel>();
        channel->channel_id = QStringLiteral("c7");
        auto program = std::make_shared<Program>();
        program->program_id = QStringLiteral("p9");
        auto weather = std::make_shared<Weather>();
        weather->weather_text = QStringLiteral("Cerah 31°");
        auto schedule = std::make_shared<Schedule>();
        schedule->schedule_id = QStringLiteral("s3");
        ua->saveLastViewed(channel);
        ua->saveLastProgram(program);
        ua->saveLastWeather(weather);
        ua->saveScheduleNow(schedule);
        ua->saveAudioClickPref(false);
        ua->saveLowPower(1);
        ua->saveModeDevice(1);
        ua->saveFontSize(22);
        ua->saveIconSize(75);
        ua->saveSeekTime(123.5);
        ua->savePlayListIdx(4);
        ua->saveLastLatitude(-6.2);
        // QCOMPARE on doubles allows a relative difference of about 1e-12, so the coordinate has
        // to be kept in double precision; a float would fail.
        ua->saveLastLongitude(106.816666);
        ua->saveCountDownloadReminder(3);
        ua->saveMenuJsonString(QStringLiteral("{\"rcode\":1,\"menu_list\":[]}"));
        ua->saveMenuGeneratedDate(QStringLiteral("20-12-2015 10:11:12"));
        ua->saveMorikUser(QJsonObject{{QStringLiteral("account_id"), QStringLiteral("a1")}});
        LanguageManager::instance().saveLanguage(Language{QStringLiteral("Bahasa"), QStringLiteral("ja_JP")});

        restart();
        QCOMPARE(ua->getLastViewed()->channel_id, QStringLiteral("c7"));
        QCOMPARE(ua->getLastProgram()->program_id, QStringLiteral("p9"));
        QCOMPARE(ua->getLastWeather()->weather_text, QStringLiteral("Cerah 31°"));
        QCOMPARE(ua->getScheduleNow()->schedule_id, QStringLiteral("s3"));
        QCOMPARE(ua->getAudioClickPref(), false);
        QCOMPARE(ua->getLowPower(), 1);
        QCOMPARE(ua->getModeDevice(), 1);
        QCOMPARE(ua->getFontSize(), 22);
        QCOMPARE(ua->getIconSize(), 75);
        QCOMPARE(ua->getSeekTime(), 123.5);
        QCOMPARE(ua->getPlayListIdx(), 4);
        QCOMPARE(ua->getLastLatitude(), -6.2);
        QCOMPARE(ua->getLastLongitude(), 106.816666);
        QCOMPARE(ua->getCountDownloadReminder(), 3);
        QCOMPARE(ua->getMenuJsonString(), QStringLiteral("{\"rcode\":1,\"menu_list\":[]}"));
        QCOMPARE(ua->getMenuGeneratedDate(), QStringLiteral("20-12-2015 10:11:12"));
        QCOMPARE(ua->getMorikUser()->value(QLatin1String("account_id")).toString(), QStringLiteral("a1"));
        QCOMPARE(LanguageManager::instance().getLanguage().value, QStringLiteral("ja_JP"));
        // The index is the position in availableLanguage, where ja_JP stands second.
        QCOMPARE(LanguageManager::instance().getSelectedIndex(), 1);

        // A fresh store over the same folder reads the same entries.
        KeyValueStore other(KeyValueStore::getInstance()->directory());
        // Reads the entry by its stored key, which pins the key name too: renaming it would lose
        // the values of existing installs.
        QCOMPARE(other.get(QStringLiteral("kavro-fontsize"))->toInt(), 22);

        // A save with none reads as absent again.
        ua->saveLastViewed(nullptr);
        ua->saveMenuJsonString(std::nullopt);
        ua->saveMorikUser(std::nullopt);
        LanguageManager::instance().saveLanguage(std::nullopt);
        // Without the restart the checks below would only show that memory was cleared, not the
        // stored entries.
        restart();
        QVERIFY(!ua->getLastViewed());
        QCOMPARE(ua->getMenuJsonString(), QString());
        QVERIFY(!ua->getMorikUser());
        QCOMPARE(LanguageManager::instance().getLanguage(), LanguageManager::defaultLanguage());
    }

    // A saved customer is split: the password goes to the encrypted store, the other fields to the
    // plain one, and getCustomer() joins them again. The chat user's JSON object is split the same
    // way. The caller sees one complete object and need not know about the split.
    void passwordsLiveOnlyInTheEncryptedStore()
    {
        auto customer = std::make_shared<Customer>();
        customer->customer_id = QStringLiteral("4711");
        customer->email = QStringLiteral("ana@example.id");
        customer->password = QStringLiteral("s3cr3t-cust");
        auto member = std::make_shared<RefererUser>();
        member->reference_number = QStringLiteral("r5");
        customer->referer_user = member;
        ua->saveCustomer(customer);
        ua->saveMorikUser(QJsonObject{{QStringLiteral("account_id"), QStringLiteral("m1")},
                                      {QStringLiteral("password"), QStringLiteral("s3cr3t-chat")}});

        restart();
        const CustomerPtr back = ua->getCustomer();
        QVERIFY(back);
        QCOMPARE(back->customer_id.value().toString(), QStringLiteral("4711"));
        QCOMPARE(back->email.value().toString(), QStringLiteral("ana@example.id"));
        QCOMPARE(back->password.value().toString(), QStringLiteral("s3cr3t-cust"));
        QVERIFY(back->referer_user.value());
        QCOMPARE(back->referer_user.value()->reference_number.value().toString(), QStringLiteral("r5"));
        QCOMPARE(ua->getMorikUser()->value(QLatin1String("password")).toString(), QStringLiteral("s3cr3t-chat"));

        const QByteArray plain = plainStoreText();
        // Shows first that the scan really reads the customer's entry; otherwise the two negative
        // checks below would also pass on an empty folder.
        QVERIFY(plain.contains("4711"));
        QVERIFY(!plain.contains("s3cr3t"));
        // Not even the field name may remain, so the password has to be taken out of the object
        // rather than blanked.
        QVERIFY(!plain.contains("password"));
        // The secret is filed under the same key as the plain entry it belongs to.
        QCOMPARE(m_secrets->secrets.value(QStringLiteral("kavro-customer")), QStringLiteral("s3cr3t-cust"));
        QCOMPARE(m_secrets->secrets.value(QStringLiteral("kavro-morik-user")), QStringLiteral("s3cr3t-chat"));

        // A customer without a referral member clears the stored one; none clears it all.
        customer->referer_user = RefererUserPtr();
        ua->saveCustomer(customer);
        restart();
        QVERIFY(!ua->getCustomer()->referer_user.value());
        ua->saveCustomer(nullptr);
        restart();
        QVERIFY(!ua->getCustomer());
        // Clearing the customer has to reach all the places the save wrote to: the secret and the
        // referral member's own file as well as the main entry. A leftover would be joined to the
        // next customer.
        QVERIFY(!m_secrets->secrets.contains(QStringLiteral("kavro-customer")));
        QVERIFY(!QFile::exists(KeyValueStore::getInstance()->directory() + QStringLiteral("/kavro-customer-reference.json")));
    }

    // The secrets are read at start-up; the customer every request envelope reads, and a
    // save, never reach the store on the request path.
    void secretsAreReadOnceAtStartUp()
    {
        // Secret and plain entry are planted behind UserActivity's back, so the restart has to
        // follow before they can be seen.
        m_secrets->secrets.insert(QStringLiteral("kavro-customer"), QStringLiteral("pw-start"));
        KeyValueStore::getInstance()->set(
            QStringLiteral("kavro-customer"),
            QJsonValue(QJsonObject{{QStringLiteral("customer_id"), QStringLiteral("9")}}));
        restart();
        const int atStart = m_secrets->reads;
        // Guards the final comparison: with no read at start-up, an equal count at the end would
        // prove nothing.
        QVERIFY(atStart > 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ua->getCustomer()->password.value().toString(), QStringLiteral("pw-start"));
        // An absent secret has to be remembered as absent too; asking for it again would raise the
        // count.
        QVERIFY(!ua->getMorikUser());
        auto changed = ua->getCustomer();
        changed->password = QStringLiteral("pw-new");
        ua->saveCustomer(changed);
        QCOMPARE(ua->getCustomer()->password.value().toString(), QStringLiteral("pw-new"));
        // The count covers three customer reads, one chat user read, a save and the read after it,
        // all answered from memory.
        QCOMPARE(m_secrets->reads, atStart);
    }

    // The keychain's writes and removals run no event loop inside their caller: a handler
    // that saves the customer is not interrupted by timers or answers.
    void keychainWritesDoNotRunALoopInTheCaller()
    {
        // The real keychain is used here rather than the in-memory store, because the point is how
        // its calls behave in the caller.
        KeychainEncryptedStore keychain;
        // The process id in the key keeps test runs that overlap from touching each other's entry.
        const QString key = QStringLiteral("pelmatv-test-probe-%1").arg(QCoreApplication::applicationPid());
        bool ran = false;
        // A zero timer fires as soon as an event loop runs, so the flag turns true if write() or
        // remove() spins one inside the call.
        QTimer::singleShot(0, [&ran] { ran = true; });
        keychain.write(key, QStringLiteral("probe"));
        QVERIFY2(!ran, "the write ran the event loop");
        keychain.remove(key);
        QVERIFY2(!ran, "the removal ran the event loop");
        // QTRY_VERIFY does run the event loop. It shows that the timer was armed all along, so the
        // two checks above could have failed.
        QTRY_VERIFY(ran);
    }

    void withoutKeychainThePasswordIsNotKept()
    {
        // With no keychain the password lives in memory for the current run and is dropped at the
        // restart, rather than falling back to the plain store. The customer's other fields are
        // still kept.
        m_secrets->available = false;
        auto customer = std::make_shared<Customer>();
        customer->customer_id = QStringLiteral("1");
        customer->password = QStringLiteral("not-in-clear");
        ua->saveCustomer(customer);
        QCOMPARE(ua->getCustomer()->password, QStringLiteral("not-in-clear")); // for this run
        restart();
        QCOMPARE(ua->getCustomer()->customer_id, QStringLiteral("1"));
        QCOMPARE(ua->getCustomer()->password, QString());
        QVERIFY(!plainStoreText().contains("not-in-clear"));
    }

    // The id is kept twice, in a file and under a key in the store. Reading tries the file first
    // and uses the key when the file gives no usable text.
    void idFileFormatAndPrecedence()
    {
        const QString file = UserActivity::mobileIdFilePath();
        ua->saveMobileId(QStringLiteral("dev-é1"));
        // Two length bytes, high byte first, then UTF-8. The length counts bytes, not characters:
        // "dev-é1" has six characters, but é takes two bytes, so the length is 7 and the file 9
        // bytes.
        QCOMPARE(readAll(file), QByteArray("\x00\x07" "dev-\xc3\xa9" "1", 9));
        QCOMPARE(ua->getMobileId(), QStringLiteral("dev-é1"));

        // The file wins over the key: another edition wrote it.
        QVERIFY(FileUtil::writeUTF(file, QStringLiteral("other-edition")));
        QCOMPARE(ua->getMobileId(), QStringLiteral("other-edition"));

        // Empty, missing or damaged files fall back to the key.
        const QList<QByteArray> bad{QByteArray("\x00\x00", 2), QByteArray("\x00\x09" "short", 7),
                                    QByteArray("\x00"), QByteArray("\x00\x02" "ab" "trailing", 12),
                                    QByteArray("\x00\x02\xff\xfe", 4), QByteArray(70000, 'x')};
        // In order: a length of zero, 9 bytes announced but 5 present, a file of no bytes (the C
        // string ends at its NUL), 8 bytes beyond the announced 2, bytes that are not UTF-8, and
        // 70000 bytes, more than the 2 + 65535 the format can hold. Each has to lead to the key.
        for (const QByteArray& content : bad) {
            writeAll(file, content);
            QCOMPARE(ua->getMobileId(), QStringLiteral("dev-é1"));
        }
        QFile::remove(file);
        QCOMPARE(ua->getMobileId(), QStringLiteral("dev-é1"));

        // saveMobileId("") stores the empty text in both places.
        ua->saveMobileId(QString());
        QCOMPARE(readAll(file), QByteArray("\x00\x00", 2));
        // An empty file text falls back to the key, so this holds only because the key was emptied
        // too; otherwise "dev-é1" would return.
        QCOMPARE(ua->getMobileId(), QString());

        // Over-long ids are refused for the file; the key still holds it.
        const QString huge(40000, QChar(0xe9));
        // é takes two bytes, so 40000 characters make 80000 bytes, above the 65535 that two length
        // bytes can express. The limit applies to bytes: the character count alone would fit.
        ua->saveMobileId(huge);
        // A refused write leaves the file as it was. Its empty text then sends the reader to the
        // key, which is how the long id comes back.
        QCOMPARE(readAll(file), QByteArray("\x00\x00", 2));
        QCOMPARE(ua->getMobileId(), huge);
    }

    // saveServerMobileId() ignores a missing or empty id, while saveMobileId() stores an empty one
    // as given. The file is checked as well as the getter, since the getter could hide an emptied
    // file behind the key.
    void serverAnswerWithoutIdKeepsTheStoredOne()
    {
        ua->saveMobileId(QStringLiteral("kept"));
        ua->saveServerMobileId(std::nullopt);
        ua->saveServerMobileId(QString());
        QCOMPARE(ua->getMobileId(), QStringLiteral("kept"));
        QCOMPARE(*FileUtil::readUTF(UserActivity::mobileIdFilePath()), QStringLiteral("kept"));
        ua->saveServerMobileId(QStringLiteral("srv-2"));
        QCOMPARE(ua->getMobileId(), QStringLiteral("srv-2"));
    }

    void twoEditionsShareTheIdFile()
    {
        // The first edition stores its extension's id; the second has its own store and none.
        ExtensionManager::getInstance()->setExtension(std::make_unique<FakeExtension>(
            true, QVariantMap{{QStringLiteral("UID"), QStringLiteral("uid-1")}}));
        ua->saveMobileId(ExtensionManager::getInstance()->getMobileID());
        // Only the data folder moves; the documents folder stays the same, and with it the id
        // file.
        Settings::instance().set(QStringLiteral("storage/data_dir"), m_root->filePath(QStringLiteral("second")));
        restart();
        // The second store has no key of its own, which leaves the file as the stored source of
        // the id.
        QCOMPARE(KeyValueStore::getInstance()->get(QStringLiteral("kavro-mobileId")), std::nullopt);
        QCOMPARE(ua->getMobileId(), QStringLiteral("uid-1"));
    }

    // UID wins over MAC_ADDRESS, an empty UID counts as missing, and an unsupported extension
    // gives no id even when it has properties.
    void extensionIdChoice_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("id");
        const QString uid = QStringLiteral("UID");
        const QString mac = QStringLiteral("MAC_ADDRESS");
        QTest::newRow("uid") << true << QVariantMap{{uid, QStringLiteral("u")}, {mac, QStringLiteral("m")}} << "u";
        QTest::newRow("empty uid") << true << QVariantMap{{uid, QString()}, {mac, QStringLiteral("m")}} << "m";
        QTest::newRow("nothing") << true << QVariantMap{} << "";
        QTest::newRow("unsupported") << false << QVariantMap{{uid, QStringLiteral("u")}} << "";
    }

    void extensionIdChoice()
    {
        QFETCH(bool, supported);
        QFETCH(QVariantMap, properties);
        QFETCH(QString, id);
        ExtensionManager::getInstance()->setExtension(std::make_unique<FakeExtension>(supported, properties));
        QCOMPARE(ExtensionManager::getInstance()->getMobileID(), id);
        // ExtensionManager outlives the test, so the platform's own extension is put back for the
        // tests that follow.
        ExtensionManager::getInstance()->setExtension(DeviceIdExtension::create());
    }

    void desktopIdIsScopedAndApkTestIsConfined()
    {
        // No machine id gives no scoped id. Deriving one from empty input would hand the same id
        // to all machines without one.
        QCOMPARE(DesktopDeviceIdExtension::scopedId(QByteArray()), QString());
        const QString id = DesktopDeviceIdExtension::scopedId("machine-1");
        QCOMPARE(id.size(), 32);
        // The same input has to give the same id each time, or a device would look new at each
        // start.
        QCOMPARE(DesktopDeviceIdExtension::scopedId("machine-1"), id);
        QVERIFY(!id.contains(QStringLiteral("machine")));
        QVERIFY(DesktopDeviceIdExtension::scopedId("machine-2") != id);
        QVERIFY(!FileUtil::isApkExist(QStringLiteral("com.quorvane.not.installed")));
        // Names that act as paths are refused before any lookup: "/" exists on a Unix system, so a
        // bare existence check would answer true.
        for (const char* hostile : {"..", "../../etc", "a/../../etc", "", "/"})
            QVERIFY(!FileUtil::isApkExist(QString::fromLatin1(hostile)));
    }

    void storeKeysForOtherModules()
    {
        KeyValueStore* kv = KeyValueStore::getInstance();
        QVERIFY(kv->set(QStringLiteral("database-version"), 3));
        // Drops what is held in memory, so the version below has to come from disk.
        kv->reload();
        QCOMPARE(kv->get(QStringLiteral("database-version"))->toInt(), 3);
        // Keys become file names, so separators, an empty name and a leading dot are refused, and
        // set() reports it by returning false.
        for (const char* bad : {"../x", "a/b", "", ".hidden"})
            QVERIFY(!kv->set(QString::fromLatin1(bad), 1));
        QCOMPARE(QDir(kv->directory()).entryList(QDir::Files), QStringList{QStringLiteral("database-version.json")});
    }

    // Unreadable JSON and a value of the wrong type both count as a missing entry. One bad file
    // must not stop the start-up or affect other entries.
    void damagedEntriesReadAsDefaults()
    {
        ua->saveFontSize(30);
        ua->saveIconSize(90);
        const QString dir = KeyValueStore::getInstance()->directory();
        writeAll(dir + QStringLiteral("/kavro-fontsize.json"), "{\"value\":3"); // torn write
        writeAll(dir + QStringLiteral("/kavro-lastviewed.json"), "{\"value\":\"not an object\"}");
        writeAll(dir + QStringLiteral("/kavro-language.json"), "{\"value\":42}");
        // A write that never reached its rename leaves only a temporary file beside the entry.
        writeAll(dir + QStringLiteral("/kavro-iconsize.json.XyZ123"), "{\"value\":1");
        restart();
        QCOMPARE(ua->getFontSize(), 0);
        // The leftover temporary file is ignored, and the last complete value stays in force.
        QCOMPARE(ua->getIconSize(), 90);
        QVERIFY(!ua->getLastViewed());
        QCOMPARE(LanguageManager::instance().getLanguage(), LanguageManager::defaultLanguage());
        // A damaged entry does not block its key: the next save replaces it.
        ua->saveFontSize(31);
        restart();
        QCOMPARE(ua->getFontSize(), 31);
    }

    void referenceDateIsNowToTheSecond()
    {
        // The date is stored in whole seconds, so a save at 10:00:05.900 reads back as
        // 10:00:05.000, up to a second before the call. The lower bound is moved back by 1000 ms
        // to allow for that.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
        ua->saveReferenceUserActivateDate();
        const std::optional<QDateTime> date = ua->getReferenceUserActivateDate();
        QVERIFY(date);
        QVERIFY(*date >= before && *date <= QDateTime::currentDateTime());
        QVERIFY(KeyValueStore::getInstance()->get(QStringLiteral("kavro-reference-activate-date"))->isString());
    }

    void translationsByKeyInThreeLocales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pleasewait");
        QTest::addColumn<QString>("yes");
        QTest::newRow("English") << "en_US" << "Please wait..." << "Yes";
        QTest::newRow("Bahasa") << "ja_JP" << "Mohon tunggu..." << "Ya";
        QTest::newRow("Spanish") << "es_ES" << "Espere, por favor..." << "Sí";
    }

    void translationsByKeyInThreeLocales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pleasewait);
        QFETCH(QString, yes);
        LanguageManager& lm = LanguageManager::instance();
        // A chain of one locale leaves nothing to fall back on, so a text missing from this bundle
        // cannot be covered by the English one.
        lm.setLocaleChain({locale});
        QCOMPARE(lm.getTranslation(QStringLiteral("pleasewait")), pleasewait);
        QCOMPARE(lm.getTranslation(QStringLiteral("yes")), yes);
        // An unknown key gives a null text, which callers can tell from a translation that is
        // empty.
        QVERIFY(lm.getTranslation(QStringLiteral("no-such-key")).isNull());
        // Every locale holds every key of the English bundle, each with a text of its own.
        static const QStringList keys = [] {
            QFile f(QStringLiteral(":/translations/Translation_en_US.json"));
            f.open(QIODevice::ReadOnly);
            return QJsonDocument::fromJson(f.readAll()).object().keys();
        }();
        // Keeps the loop below from passing on an empty key list, which is what a bundle that
        // failed to load would give.
        QVERIFY(keys.size() >= 20);
        for (const QString& key : keys)
            QVERIFY2(!lm.getTranslation(key).isEmpty(), qPrintable(key));
    }

    void languageListAndUnknownSavedLanguage()
    {
        LanguageManager& lm = LanguageManager::instance();
        const QList<Language> list = lm.availableLanguage.value();
        QCOMPARE(list.size(), 3);
        // The extra parentheses are needed because the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(list.at(1), (Language{QStringLiteral("Bahasa"), QStringLiteral("ja_JP")}));
        QCOMPARE(list.at(2).value, QStringLiteral("es_ES"));
        // A saved language outside the list is kept and returned as it is; only the index shows,
        // with -1, that no list entry matches.
        lm.saveLanguage(Language{QStringLiteral("Deutsch"), QStringLiteral("de_DE")});
        QCOMPARE(lm.getSelectedIndex(), -1);
        QCOMPARE(lm.getLanguage().value, QStringLiteral("de_DE"));
        // Neither locale has a bundle, so the answer is null and not an English text. A locale
        // that looks like a path is simply unknown.
        lm.setLocaleChain({QStringLiteral("de_DE"), QStringLiteral("../etc")});
        QVERIFY(lm.getTranslation(QStringLiteral("yes")).isNull());
    }
};

// The guiless main creates a QCoreApplication, which supplies the event loop for the timer test
// without needing a display.
QTEST_GUILESS_MAIN(TestUserActivity)
#include "tst_UserActivity.moc"
