#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonArray>
#include <QJsonObject>

class QListView;
class QPushButton;
class QStandardItemModel;
class ReminderView;
class TextBox;

// The parental rating of the signed-in customer's account: the ratings the server offers,
// the account's current one ticked; another is saved once the account password is typed
// again. The server alone keeps the rating.
class ParentalView : public PanelFrame
{
    Q_OBJECT
public:
    explicit ParentalView(QWidget* parent = nullptr);

    // Empties the password box; loads the list unless rows are loaded, else selects the
    // remembered row.
    void init();
    // Loads the list (again after a language change).
    void getParentalList();
    // Checks the password locally and saves the selected rating.
    void save();

    // The rows of the last accepted answer, in the server's order.
    QJsonArray parentalList() const { return m_rows; }
    // The remembered row: the current rating after a load or a save; -1 while loading.
    int selectedIdx() const { return m_selectedIdx; }
    // The row chosen in the list, -1 for none.
    int chosenRow() const;
    void choose(int row);

    // The label a rating row shows.
    static QString labelOf(const QJsonObject& row);

    QListView* listParental;
    TextBox* txtPassword;
    QPushButton* btSave;
    ReminderView* reminder;

Q_SIGNALS:
    void keyboardRequested(TextBox* field);

private:
    void showRows();
    void notice(const QString& text, int timeOut);

    QJsonArray m_rows;
    int m_selectedIdx = -1;
    QStandardItemModel* m_model;
    OwnRequest m_request{this};
};
