#include "foundation/user/UserActivity.h"

#include "foundation/platform/EncryptedStore.h"
#include "foundation/platform/KeyValueStore.h"
#include "foundation/util/FileUtil.h"
#include "foundation/util/StringUtil.h"
#include "foundation/util/Trace.h"

namespace {

const QString kCustomer = QStringLiteral("kavro-customer");
const QString kCustomerReference = QStringLiteral("kavro-customer-reference");
const QString kAudioClick = QStringLiteral("kavro-audio-click");
const QString kMorikUser = QStringLiteral("kavro-morik-user");
const QString kMobileId = QStringLiteral("kavro-mobileId");
const QString kLastViewed = QStringLiteral("kavro-lastviewed");
const QString kLastProgram = QStringLiteral("kavro-lastprogram");
const QString kLastWeather = QStringLiteral("kavro-lastweather");
const QString kLowPower = QStringLiteral("kavro-lowpower");
const QString kModeDevice = QStringLiteral("kavro-modedevice");
const QString kFontSize = QStringLiteral("kavro-fontsize");
const QString kIconSize = QStringLiteral("kavro-iconsize");
const QString kSeekTime = QStringLiteral("kavro-seektime");
const QString kPlayListIdx = QStringLiteral("kavro-playlistidx");
const QString kLastLatitude = QStringLiteral("kavro-lastlatitude");
const QString kLastLongitude = QStringLiteral("kavro-lastlongitude");
const QString kScheduleNow = QStringLiteral("kavro-schedulenowplaying");
const QString kReferenceDate = QStringLiteral("kavro-reference-activate-date");
const QString kMenuJson = QStringLiteral("kavro-menu-json-string");
const QString kMenuDate = QStringLiteral("kavro-menu-generated-date");
const QString kDownloadReminder = QStringLiteral("kavro-count-donwload-reminder");

const QString kPassword = QStringLiteral("password");
const QString kDateTimePattern = QStringLiteral("dd-MM-yyyy HH:mm:ss");

KeyValueStore* store()
{
    return KeyValueStore::getInstance();
}

double number(const QString& key)
{
    const std::optional<QJsonValue> v = store()->get(key);
    return v && v->isDouble() ? v->toDouble() : 0.0;
}

int integer(const QString& key)
{
    return static_cast<int>(number(key));
}

QString text(const QString& key)
{
    const std::optional<QJsonValue> v = store()->get(key);
    return v && v->isString() ? v->toString() : QString();
}

void saveText(const QString& key, const std::optional<QString>& value)
{
    store()->set(key, value ? std::optional<QJsonValue>(*value) : std::nullopt);
}

std::optional<QJsonObject> object(const QString& key)
{
    const std::optional<QJsonValue> v = store()->get(key);
    if (!v || v->isNull())
        return std::nullopt;
    if (!v->isObject()) {
        qCWarning(lcTrace).noquote() << "stored" << key << "is not an object, read as none";
        return std::nullopt;
    }
    return v->toObject();
}

template <class Record> void saveRecord(const QString& key, const std::shared_ptr<Record>& record)
{
    store()->set(key, record ? std::optional<QJsonValue>(record->toStored()) : std::nullopt);
}

template <class Record> std::shared_ptr<Record> record(const QString& key)
{
    const std::optional<QJsonObject> o = object(key);
    return o ? std::make_shared<Record>(QJsonValue(*o)) : nullptr;
}

} // namespace

UserActivity* UserActivity::getInstance()
{
    static UserActivity instance;
    return &instance;
}

void UserActivity::reload()
{
    m_secrets.clear();
    store()->reload();
    loadSecrets();
}

void UserActivity::loadSecrets()
{
    for (const QString& key : {kCustomer, kMorikUser})
        m_secrets.insert(key, EncryptedStore::getInstance()->read(key));
}

std::optional<QString> UserActivity::secret(const QString& key) const
{
    // Read at start-up; a secret missing here was never stored this run.
    return m_secrets.value(key);
}

void UserActivity::saveSecret(const QString& key, const QString& value)
{
    const std::optional<QString> known = m_secrets.value(key);
    if (m_secrets.contains(key) && known.value_or(QString()) == value)
        return;
    // Kept for this run even when the encrypted store refuses it.
    m_secrets.insert(key, value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    if (value.isEmpty())
        EncryptedStore::getInstance()->remove(key);
    else
        EncryptedStore::getInstance()->write(key, value);
}

void UserActivity::saveCustomer(CustomerPtr customer)
{
    if (!customer) {
        store()->set(kCustomer, std::nullopt, true);
        store()->set(kCustomerReference, std::nullopt, true);
        saveSecret(kCustomer, QString());
        return;
    }
    QJsonObject stored = customer->toStored();
    stored.remove(kPassword);
    stored.remove(QStringLiteral("referer_user"));
    store()->set(kCustomer, stored, true);
    saveRecord(kCustomerReference, customer->referer_user.value());
    saveSecret(kCustomer, customer->password.value().toString());
}

CustomerPtr UserActivity::getCustomer() const
{
    std::optional<QJsonObject> stored = object(kCustomer);
    if (!stored)
        return nullptr;
    stored->remove(kPassword);
    if (const std::optional<QString> password = secret(kCustomer))
        stored->insert(kPassword, *password);
    auto customer = std::make_shared<Customer>(QJsonValue(*stored));
    customer->referer_user = record<RefererUser>(kCustomerReference);
    return customer;
}

void UserActivity::saveAudioClickPref(bool on)
{
    store()->set(kAudioClick, on);
}

bool UserActivity::getAudioClickPref() const
{
    const std::optional<QJsonValue> v = store()->get(kAudioClick);
    return v && v->isBool() ? v->toBool() : true;
}

void UserActivity::saveMorikUser(const std::optional<QJsonObject>& account)
{
    if (!account) {
        store()->set(kMorikUser, std::nullopt, true);
        saveSecret(kMorikUser, QString());
        return;
    }
    QJsonObject stored = *account;
    saveSecret(kMorikUser, stored.take(kPassword).toVariant().toString());
    store()->set(kMorikUser, stored, true);
}

std::optional<QJsonObject> UserActivity::getMorikUser() const
{
    std::optional<QJsonObject> stored = object(kMorikUser);
    if (!stored)
        return std::nullopt;
    stored->remove(kPassword);
    if (const std::optional<QString> password = secret(kMorikUser))
        stored->insert(kPassword, *password);
    return stored;
}

QString UserActivity::mobileIdFilePath()
{
    return FileUtil::documentsDirectory() + QStringLiteral("/com.quorvane.kavro.id.dat");
}

void UserActivity::saveMobileId(const std::optional<QString>& id)
{
    saveText(kMobileId, id);
    QString error;
    if (!FileUtil::writeUTF(mobileIdFilePath(), id.value_or(QString()), &error))
        qCWarning(lcTrace).noquote() << "device id file not written:" << error;
}

QString UserActivity::getMobileId() const
{
    QString error;
    const std::optional<QString> fromFile = FileUtil::readUTF(mobileIdFilePath(), &error);
    if (!fromFile)
        qCInfo(lcTrace).noquote() << "device id file not read:" << error;
    else if (!fromFile->isEmpty())
        return *fromFile;
    return text(kMobileId);
}

void UserActivity::saveServerMobileId(const std::optional<QString>& id)
{
    if (!id || id->isEmpty()) {
        qCInfo(lcTrace) << "the answer has no device id: the stored one stays";
        return;
    }
    saveMobileId(id);
}

void UserActivity::saveLastViewed(ChannelPtr channel)
{
    saveRecord(kLastViewed, channel);
}

ChannelPtr UserActivity::getLastViewed() const
{
    return record<Channel>(kLastViewed);
}

void UserActivity::saveLastProgram(ProgramPtr program)
{
    saveRecord(kLastProgram, program);
}

ProgramPtr UserActivity::getLastProgram() const
{
    return record<Program>(kLastProgram);
}

void UserActivity::saveLastWeather(WeatherPtr weather)
{
    saveRecord(kLastWeather, weather);
}

WeatherPtr UserActivity::getLastWeather() const
{
    return record<Weather>(kLastWeather);
}

void UserActivity::saveScheduleNow(SchedulePtr schedule)
{
    saveRecord(kScheduleNow, schedule);
}

SchedulePtr UserActivity::getScheduleNow() const
{
    return record<Schedule>(kScheduleNow);
}

void UserActivity::saveLowPower(int value)
{
    store()->set(kLowPower, value);
}

int UserActivity::getLowPower() const
{
    return integer(kLowPower);
}

bool UserActivity::hasLowPower() const
{
    return store()->contains(kLowPower);
}

void UserActivity::saveModeDevice(int value)
{
    store()->set(kModeDevice, value);
}

int UserActivity::getModeDevice() const
{
    return integer(kModeDevice);
}

void UserActivity::saveFontSize(int value)
{
    store()->set(kFontSize, value);
}

int UserActivity::getFontSize() const
{
    return integer(kFontSize);
}

void UserActivity::saveIconSize(int value)
{
    store()->set(kIconSize, value);
}

int UserActivity::getIconSize() const
{
    return integer(kIconSize);
}

void UserActivity::saveSeekTime(double value)
{
    store()->set(kSeekTime, value);
}

double UserActivity::getSeekTime() const
{
    return number(kSeekTime);
}

void UserActivity::savePlayListIdx(int value)
{
    store()->set(kPlayListIdx, value);
}

int UserActivity::getPlayListIdx() const
{
    return integer(kPlayListIdx);
}

void UserActivity::saveLastLatitude(double value)
{
    store()->set(kLastLatitude, value);
}

double UserActivity::getLastLatitude() const
{
    return number(kLastLatitude);
}

void UserActivity::saveLastLongitude(double value)
{
    store()->set(kLastLongitude, value);
}

double UserActivity::getLastLongitude() const
{
    return number(kLastLongitude);
}

void UserActivity::saveCountDownloadReminder(int value)
{
    store()->set(kDownloadReminder, value);
}

int UserActivity::getCountDownloadReminder() const
{
    return integer(kDownloadReminder);
}

void UserActivity::saveReferenceUserActivateDate()
{
    const QString now = StringUtil::getCurrentDateTime(kDateTimePattern);
    saveText(kReferenceDate, now.isEmpty() ? std::nullopt : std::optional<QString>(now));
}

std::optional<QDateTime> UserActivity::getReferenceUserActivateDate() const
{
    const std::optional<QJsonValue> v = store()->get(kReferenceDate);
    if (!v || !v->isString())
        return std::nullopt;
    return StringUtil::getDateFromString(v->toString(), kDateTimePattern);
}

void UserActivity::saveMenuJson(const std::optional<QByteArray>& answer)
{
    store()->setBytes(kMenuJson, answer);
    // The text form of earlier versions gives way to the bytes.
    if (store()->contains(kMenuJson))
        store()->set(kMenuJson, std::nullopt);
}

QByteArray UserActivity::getMenuJson() const
{
    if (const std::optional<QByteArray> answer = store()->bytes(kMenuJson))
        return *answer;
    return text(kMenuJson).toUtf8();
}

void UserActivity::saveMenuJsonString(const std::optional<QString>& text)
{
    saveMenuJson(text ? std::optional<QByteArray>(text->toUtf8()) : std::nullopt);
}

QString UserActivity::getMenuJsonString() const
{
    return QString::fromUtf8(getMenuJson());
}

void UserActivity::saveMenuGeneratedDate(const std::optional<QString>& text)
{
    saveText(kMenuDate, text);
}

QString UserActivity::getMenuGeneratedDate() const
{
    return text(kMenuDate);
}
