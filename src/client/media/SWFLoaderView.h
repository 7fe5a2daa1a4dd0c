#pragma once

#include <QString>
#include <QWidget>

// The game-movie area of the information host. It remembers the movie's address while a
// movie is loaded; running the movie is the loader's own work.
class SWFLoaderView : public QWidget
{
    Q_OBJECT
public:
    explicit SWFLoaderView(QWidget* parent = nullptr) : QWidget(parent) {}

    void startLoad(const QString& address)
    {
        m_address = address;
        m_playing = true;
    }
    // Stops and unloads the movie.
    void stopPlay()
    {
        m_playing = false;
        m_address.clear();
    }
    bool isPlaying() const { return m_playing; }
    QString address() const { return m_address; }

private:
    QString m_address;
    bool m_playing = false;
};
