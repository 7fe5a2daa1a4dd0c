#pragma once

#include <QStringList>
#include <QtGlobal>

// Lines of the client's diagnostic trace ("pelmatv.trace"), kept for the test to look at;
// every message still reaches the handler that was there before. Installed from
// initTestCase, after the test runner has set its own handler.
class TraceCapture
{
public:
    static void install() { s_previous = qInstallMessageHandler(&TraceCapture::handle); }
    static void uninstall() { qInstallMessageHandler(s_previous); }
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    // Whether a captured line holds the text.
    static bool contains(const QString& part)
    {
        for (const QString& l : lines()) {
            if (l.contains(part))
                return true;
        }
        return false;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        if (ctx.category && qstrcmp(ctx.category, "pelmatv.trace") == 0)
            lines() << msg;
        if (s_previous)
            s_previous(type, ctx, msg);
    }
    static inline QtMessageHandler s_previous = nullptr;
};
