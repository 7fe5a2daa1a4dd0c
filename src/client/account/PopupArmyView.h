#pragma once

#include "client/views/PopUpContainer.h"
#include "foundation/services/OwnRequest.h"

class QLineEdit;
class QPushButton;
class StreamAlert;

// The referral-code pop-up of a first start: the code of the member who invited the viewer,
// sent signed; join opens the login form, skip closes. A referral number already given
// (even "expired") is shown and no new code is taken.
class PopupArmyView : public PopUpContainer
{
    Q_OBJECT
public:
    explicit PopupArmyView(QWidget* parent = nullptr);

    // Whether the code entry is open (no referral number yet).
    bool acceptsCode() const { return m_acceptsCode; }
    QString shownCode() const { return m_code; }

    void submitReferenceCode();
    void join();
    void skip();

    QLineEdit* txtInputCode;
    QPushButton* btnSubmitCode;
    QPushButton* btnJoin;
    QPushButton* btnSkip;
    // The controller's stream alert, which shows the progress and the result of a send.
    StreamAlert* streamAlert() const;

private:
    void lock(const QString& code);
    void showResult(const QString& text, bool busy);

    bool m_acceptsCode = true;
    QString m_code;
    OwnRequest m_request{this};
};
