#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include "StandinChatApi.h"

#include <memory>

// One part of a multipart body.
struct StandinPart
{
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray body;
};

// A request as the stand-in received it.
struct StandinRequest
{
    QString method;
    QString path;
    QString encodedPath; // the path as sent, its percent-encoding kept
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QMap<QString, QString> fields;         // form fields (url-encoded or multipart text parts)
    QList<StandinPart> parts;              // multipart parts, files included

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

// How the stand-in answers one path instead of its fixture.
struct StandinBehaviour
{
    int status = 0;         // an HTTP error status to answer with (0: normal answer)
    bool close = false;     // close the connection without an answer
    int delayMs = 0;        // answer after this delay
    bool badBody = false;   // answer with a body that is not JSON
    bool emptyBody = false; // answer 200 with an empty body
    qint64 bodyBytes = 0;   // answer with a JSON body of this many bytes (for size caps)
    bool stall = false;     // read the request, keep the connection and never answer
};

// The stand-in service: answers each operation path from fixture files, checks Basic
// authorization on the API roots, records every request and can be told to misbehave.
class StandinServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit StandinServer(const QString& fixturesDir = QString(), QObject* parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    void setFixturesDir(const QString& dir) { m_fixtures = dir; }
    // A folder of fixtures that wins over the main one: PATH.json there answers instead, and
    // PATH.merge.json lays its top-level keys over the main fixture's object (an edition
    // variant names only what differs).
    void setOverlayDir(const QString& dir) { m_overlay = dir; }
    // Files answered under "/media/" (streams, pictures), without authorization.
    void setMediaDir(const QString& dir) { m_media = dir; }
    // "@name@" in a JSON fixture file is answered as value (addresses of the run's servers);
    // "@STANDIN_BASE@" is the stand-in's own address; "@CATALOGUE_DATE@" the catalogue's date,
    // "29-12-2026 09:00:00" unless set as a variable.
    void setVariable(const QString& name, const QString& value) { m_variables.insert(name, value); }
    QString fixturesDir() const { return m_fixtures; }
    void setCredentials(const QString& user, const QString& password);
    // Paths under these prefixes need Basic authorization (default "/api108/", "/global/").
    void setProtectedPrefixes(const QStringList& prefixes) { m_protected = prefixes; }

    // An answer for a path that wins over its fixture file.
    void setAnswer(const QString& path, const QByteArray& body, int status = 200,
                   const QByteArray& contentType = QByteArrayLiteral("application/json"));
    // Answers for successive requests to a path; the last one repeats.
    void setAnswerSequence(const QString& path, const QList<QByteArray>& bodies);
    // Answers for a path chosen by the value of one request field (a catalogue's pages by
    // "page"); a value without an answer falls through to the other rules.
    void setAnswersByField(const QString& path, const QString& field,
                           const QHash<QString, QByteArray>& bodies);
    void clearAnswers();
    void setBehaviour(const QString& path, const StandinBehaviour& behaviour);
    void clearBehaviours();
    // Every path stalls (accepts, reads and never answers), as a hung server or proxy does.
    void setStallAll(bool stall) { m_stallAll = stall; }

    const QList<StandinRequest>& requests() const { return m_requests; }
    QList<StandinRequest> requestsTo(const QString& path) const;
    StandinRequest lastRequestTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // The media file for a "/media/..." path, empty when none.
    QString mediaFile(const QString& path) const;
    // The picture the thumbnail script ("/media/thumbnail" or "/media/thumbnail.php", with
    // "id=NAME") answers: NAME (a plain file name) under "thumbnail/" of the media folder,
    // else of the fixtures' "media" folder.
    QString thumbnailFile(const StandinRequest& r) const;
    // For a plain NAME that has no file: a PNG of the request's width "w" (16 to 1920, 200
    // without one) in a colour of its own, so every name of the catalogue shows a picture.
    // Empty for any other request.
    QByteArray madeThumbnail(const StandinRequest& r) const;
    // The fixture file for a path: DIR/path.json, else DIR/path; empty when none.
    QString fixtureFile(const QString& path) const;
    // The fixture for a request by its "addParam", "channel_id", "schedule_id", "product_id"
    // or "email" field, the first that has one: DIR/path/NAME.json, NAME being the field with every character but
    // letters, digits, "_" and "-" made "_"; empty when none.
    QString variantFile(const StandinRequest& r) const;

    static QMap<QString, QString> parseForm(const QByteArray& body);
    static QList<StandinPart> parseMultipart(const QByteArray& contentType, const QByteArray& body);

    // --- Chat groups and uploads with state (StandinChatApi) ---
    // Off until enabled; then it answers the chat API's group and upload operations, after
    // the answers set for a path and before the fixture files.
    StandinChatApi* enableChatApi();
    StandinChatApi* chatApi() const { return m_chatApi.get(); }
    // --- end of chat groups ---

Q_SIGNALS:
    void requestReceived(const QString& path);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Answer
    {
        QList<QByteArray> bodies;
        int status = 200;
        QByteArray contentType;
        int served = 0;
    };

    bool authorized(const StandinRequest& r) const;
    // A page of a listed node: DIR/path/<menu_id>.json, its menu_list then product_list items
    // cut at the request's offset and limit. Empty when there is no such file.
    QByteArray pagedAnswer(const StandinRequest& r) const;
    // A search of the product list ("product/product_list" with a "search_key"): the
    // catalogue's products ("menu/navigation_list" and its pages) whose title or description
    // holds the key, each once, cut at "page" (the first item) and "limit". Empty when the
    // request is no search.
    QByteArray searchAnswer(const StandinRequest& r) const;
    // The file for path under dir: dir/path.json, else dir/path; empty when none.
    static QString fileUnder(const QString& dir, const QString& path);
    // The overlay's merge for path laid over body (a JSON object); body unchanged without one.
    QByteArray merged(const QString& path, const QByteArray& body) const;
    // body with every "@name@" of the variables and the stand-in's own ones filled in.
    QByteArray substituted(QByteArray body) const;
    // The audience poll as a server keeps it: a poll that a customer answered
    // ("survey/survey_save") is no longer in that customer's "survey/survey_list" answer.
    QByteArray withoutAnsweredPoll(const StandinRequest& r, const QByteArray& body);

    QString m_fixtures;
    QString m_overlay;
    QString m_media;
    QHash<QString, QString> m_variables;
    QString m_user = QStringLiteral("kavro");
    QString m_password;
    QStringList m_protected{QStringLiteral("/api108/"), QStringLiteral("/global/")};
    QHash<QString, Answer> m_answers;
    QHash<QString, QPair<QString, QHash<QString, QByteArray>>> m_byField;
    QHash<QString, StandinBehaviour> m_behaviours;
    QList<StandinRequest> m_requests;
    quint16 m_port = 0;
    bool m_stallAll = false;
    QSet<QString> m_answeredPolls; // customer id and poll id
    std::unique_ptr<StandinChatApi> m_chatApi;
};
