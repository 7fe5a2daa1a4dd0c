// The browser engine is a module of its own, loaded when the first page opens: linked into
// the client it would make a shared GL context, and with it the GL driver, at every start.
#include "client/web/WebPage.h"

#include "foundation/util/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <QTimer>
#include <QWidget>

// Qt's own setter of the context that the engine's views share (exported by Qt GUI).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {
WebPage::Factory& factory()
{
    static WebPage::Factory fn;
    return fn;
}

using CreatePage = WebPage* (*)(QWidget*);

// A page where the browser engine cannot be loaded: every address fails with a reason.
class UnavailablePage : public WebPage
{
public:
    explicit UnavailablePage(QWidget* parent) : WebPage(parent), m_widget(new QWidget(parent)) {}
    ~UnavailablePage() override { delete m_widget; }
    QWidget* widget() const override { return m_widget; }
    void load(const QUrl& url) override
    {
        m_url = url;
        QTimer::singleShot(0, this, [this] {
            Q_EMIT loadFailed(QStringLiteral("The browser is not available on this device."));
        });
    }
    void stop() override {}
    QUrl url() const override { return m_url; }

private:
    QWidget* m_widget;
    QUrl m_url;
};

CreatePage engine()
{
    static CreatePage create = [] () -> CreatePage {
        // The engine's views share one GL context, made before the first of them.
        if (!QOpenGLContext::globalShareContext()) {
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            auto* shared = new QOpenGLContext(QCoreApplication::instance());
            if (!shared->create()) {
                // The engine cannot run without it (a platform without GL): no page then.
                qCWarning(lcTrace) << "web page: no shared GL context, the browser engine is not loaded";
                delete shared;
                return nullptr;
            }
            qt_gl_set_global_share_context(shared);
        }
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pelmatv-webengine")));
        auto fn = reinterpret_cast<CreatePage>(module.resolve("pelmatvCreateWebEnginePage"));
        if (!fn)
            qCWarning(lcTrace).noquote() << "web page: the browser engine is not available:"
                                         << module.errorString();
        return fn; // the module stays loaded for the rest of the run
    }();
    return create;
}
} // namespace

WebPage* WebPage::create(QWidget* parent)
{
    if (factory())
        return factory()(parent);
    if (const CreatePage fn = engine())
        return fn(parent);
    return new UnavailablePage(parent);
}

void WebPage::setFactory(Factory fn)
{
    factory() = std::move(fn);
}
