#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace chat {

class AlertDialog;
class ProgressDialog;

// The chat panel's one progress pop-up and one alert, made once and opened over the root
// container; the four operations here are the only way the chat shows them. At most one
// yes action is armed: the one of the question shown last.
class ChatDialogHost : public QObject
{
    Q_OBJECT
public:
    // root: what both pop-ups open over (the root container when none is given).
    explicit ChatDialogHost(QWidget* root = nullptr, QObject* parent = nullptr);
    ~ChatDialogHost() override;

    // Sets the text (absent: "pleasewait") and opens the pop-up unless it is open already.
    void openProgressDialog(const std::optional<QString>& message = std::nullopt,
                            bool indeterminate = true);
    void closeProgressDialog();
    // A message with a close control, or with btnYesVisible a yes/no question whose action
    // runs once when it is answered yes.
    void openAlertDialog(const QString& message, bool btnYesVisible = false,
                         std::function<void()> onYesClicked = {});
    // Closes the alert unanswered: an armed action does not run.
    void closeAlertDialog();

    ProgressDialog* progressDialog() const;
    AlertDialog* alertDialog() const;

private:
    QWidget* root() const;
    void onAlertClosed(bool commit);

    QPointer<QWidget> m_root;
    QPointer<ProgressDialog> m_progress;
    QPointer<AlertDialog> m_alert;
    std::function<void()> m_onYes;
};

} // namespace chat
