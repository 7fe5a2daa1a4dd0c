#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

class QWidget;

// What runs a game movie in its area. Nothing downloaded is ever run natively here: a
// runner is a sandbox of its own or a placeholder.
class MovieRunner : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<MovieRunner*(QWidget* parent)>;

    explicit MovieRunner(QObject* parent = nullptr) : QObject(parent) {}

    // The runner of this device (the placeholder unless a test or platform set another).
    static MovieRunner* create(QWidget* parent);
    // Replaces what create makes; an empty function restores the placeholder.
    static void setFactory(Factory factory);

    virtual QWidget* widget() const = 0;
    // Whether the runner wants the movie's bytes at all.
    virtual bool needsMovie() const = 0;
    virtual void run(const QByteArray& movie) = 0;
    // Stops the movie's animations, sounds and timers and frees it.
    virtual void unload() = 0;
};

// The desktop's runner: a clear notice that games do not run on this device.
class PlaceholderMovieRunner : public MovieRunner
{
    Q_OBJECT
public:
    explicit PlaceholderMovieRunner(QWidget* parent);
    ~PlaceholderMovieRunner() override;

    QWidget* widget() const override { return m_notice; }
    bool needsMovie() const override { return false; }
    void run(const QByteArray&) override {}
    void unload() override {}

private:
    QWidget* m_notice;
};
