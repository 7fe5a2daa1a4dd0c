#pragma once

#include <QString>
#include <memory>

// Whether the device may dim and sleep: kept awake while a stream plays, normal idle mode
// otherwise. On a desktop with a session screen saver it inhibits that saver.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;

    // The installed one; the platform's own when none is installed.
    static KeepAwake* getInstance();
    // Installs one (tests); none returns to the platform's own.
    static void setInstance(std::unique_ptr<KeepAwake> keepAwake);

    // Asking for the state it is already in changes nothing.
    void setAwake(bool awake);
    bool isAwake() const { return m_awake; }

protected:
    // Applies a change of state to the device.
    virtual void apply(bool awake) { Q_UNUSED(awake); }

private:
    bool m_awake = false;
};
