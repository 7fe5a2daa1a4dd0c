#pragma once

#include "client/skins/HostedButtonSkin.h"

#include <QString>

// The look of the invitation tab's two option buttons: a radio mark and its label, the
// chosen option's label on a highlighted background so the pair reads as tabs, all on a
// darkened backdrop. The label takes the host's "fontSize" property when the look is set.
class InivitationRadioButtonSkin : public HostedButtonSkin
{
    Q_OBJECT
public:
    explicit InivitationRadioButtonSkin(QAbstractButton* host = nullptr);

    // "up", "over", "down", "disabled" and the four "...AndSelected".
    QString currentState() const { return m_state; }
    int labelFontSize() const { return m_fontSize; }

protected:
    void takeHostState() override;
    void paint() override;

private:
    QString m_state = QStringLiteral("up");
    int m_fontSize = 0;
};
