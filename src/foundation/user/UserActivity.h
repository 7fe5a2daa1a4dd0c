#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/Customer.h"
#include "foundation/model/Program.h"
#include "foundation/model/Schedule.h"
#include "foundation/model/Weather.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// The persistent user state: one entry per item under a "kavro-" key of the key-value
// store, each written through at once. Records are stored as their stored copies and
// rebuilt by their constructors; the passwords of the customer and of the chat account go
// only to the encrypted store, under the record's key.
class UserActivity
{
public:
    static UserActivity* getInstance();

    // The customer and its referral member ("kavro-customer-reference"); none clears both.
    void saveCustomer(CustomerPtr customer);
    CustomerPtr getCustomer() const;

    void saveAudioClickPref(bool on);
    bool getAudioClickPref() const; // true when unset

    // The chat account as its stored object (the chat module's record builds from it).
    void saveMorikUser(const std::optional<QJsonObject>& account);
    std::optional<QJsonObject> getMorikUser() const;

    // The device id, under "kavro-mobileId" and in the id file shared by every edition.
    void saveMobileId(const std::optional<QString>& id);
    // The id file's text; when that is empty or unreadable the stored key; else "".
    QString getMobileId() const;
    // The device id of an accepted authentication answer: a missing or empty id keeps the
    // stored one (and the shared file) instead of wiping it.
    void saveServerMobileId(const std::optional<QString>& id);
    // "com.quorvane.kavro.id.dat" in the documents folder.
    static QString mobileIdFilePath();

    void saveLastViewed(ChannelPtr channel);
    ChannelPtr getLastViewed() const;
    void saveLastProgram(ProgramPtr program);
    ProgramPtr getLastProgram() const;
    void saveLastWeather(WeatherPtr weather);
    WeatherPtr getLastWeather() const;
    void saveScheduleNow(SchedulePtr schedule);
    SchedulePtr getScheduleNow() const;

    void saveLowPower(int value); // 0 high, 1 low
    int getLowPower() const;
    // Whether a video-format choice is stored at all: getLowPower reads an absent choice
    // and the stored "high" choice (0) alike.
    bool hasLowPower() const;
    void saveModeDevice(int value); // 0 phone, 1 TV
    int getModeDevice() const;
    void saveFontSize(int value);
    int getFontSize() const;
    void saveIconSize(int value);
    int getIconSize() const;
    void saveSeekTime(double value);
    double getSeekTime() const;
    void savePlayListIdx(int value);
    int getPlayListIdx() const;
    void saveLastLatitude(double value);
    double getLastLatitude() const;
    void saveLastLongitude(double value);
    double getLastLongitude() const;
    void saveCountDownloadReminder(int value);
    int getCountDownloadReminder() const;

    // Now as "dd-MM-yyyy HH:mm:ss" local time.
    void saveReferenceUserActivateDate();
    std::optional<QDateTime> getReferenceUserActivateDate() const;

    // The last menu answer as received (its bytes; a menu stored as a JSON text by an earlier
    // version is still read), and its generated_date.
    void saveMenuJson(const std::optional<QByteArray>& answer);
    QByteArray getMenuJson() const;
    void saveMenuJsonString(const std::optional<QString>& text);
    QString getMenuJsonString() const;
    void saveMenuGeneratedDate(const std::optional<QString>& text);
    QString getMenuGeneratedDate() const;

    // Reads the secrets (the customer's and the chat account's passwords) from the encrypted
    // store into memory. Called once at start-up, before any request, so that no request
    // path waits on the store; later reads and writes go to memory, writes on to the store.
    void loadSecrets();

    // Forgets what was read this run (stored values and secrets), as after a restart, and
    // reads the secrets again.
    void reload();

private:
    UserActivity() = default;

    std::optional<QString> secret(const QString& key) const;
    void saveSecret(const QString& key, const QString& value);

    mutable QHash<QString, std::optional<QString>> m_secrets;
};
