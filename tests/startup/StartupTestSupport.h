#pragma once

#include "ReviewShot.h"
#include "foundation/user/UserActivity.h"
#include "foundation/manager/ExtensionManager.h"
#include "foundation/platform/DeviceIdExtension.h"
#include "foundation/platform/EncryptedStore.h"
#include "foundation/platform/KeyValueStore.h"
#include "foundation/platform/MemoryEncryptedStore.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/util/ScreenUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

// A device without the native extension: no device id of its own.
class NoExtension : public DeviceIdExtension
{
public:
    bool isSupported() const override { return false; }
    QVariantMap systemProperties() const override { return {}; }
};

// The device as on a first start: nothing stored, no screen metrics, no position.
inline void freshStart()
{
    QDir store(KeyValueStore::getInstance()->directory());
    for (const QString& f : store.entryList(QDir::Files))
        store.remove(f);
    QFile::remove(UserActivity::mobileIdFilePath());
    KeyValueStore::getInstance()->reload();
    EncryptedStore::setInstance(std::make_unique<MemoryEncryptedStore>());
    UserActivity::getInstance()->reload();
    ExtensionManager::getInstance()->setExtension(std::make_unique<NoExtension>());
    AppsServices::getInstance()->apps.reset();
    ScreenUtil::getInstance()->width = 0;
    ScreenUtil::getInstance()->height = 0;
    GeolocationServices::getInstance()->latitude = 0;
    GeolocationServices::getInstance()->longitude = 0;
    Platform::setVersionText(QStringLiteral("LNX test"));
    Platform::setCpuArchitecture(QStringLiteral("x86_64"));
    Platform::setScreenDpi(160);
}

// Writes a grab of the widget under the review folder; fails on a blank picture.
inline bool saveReview(QWidget* w, const QString& name)
{
    const ReviewShot shot(QStringLiteral("startup"));
    if (!shot.enabled())
        return true;
    shot.prepare();
    const QImage img = w->grab().toImage();
    return ReviewShot::hasContent(img) && shot.write(img, name);
}
