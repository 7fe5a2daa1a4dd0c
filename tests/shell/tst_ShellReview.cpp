// Renders the shell's dialogs and components offscreen into PNGs for review.
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/components/HTMLLabel.h"
#include "client/components/ItemSimpleRenderer.h"
#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/skins/ButtonSkin.h"
#include "client/skins/CustomImageSkin.h"
#include "client/skins/TextInputSearchSkin.h"
#include "client/skins/Theme.h"
#include "client/account/AboutView.h"
#include "client/views/AlertDialog.h"
#include "client/views/AppsAlert.h"
#include "client/views/ReminderView.h"
#include "client/views/TermConditionDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

// initTestCase() prepares the output and the backdrop, and the other two slots take the pictures.
// If it skips or fails, Qt Test runs neither of them, so they may rely on m_root being set.
class TestShellReview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dialogs();
    void components();

private:
    void save(QWidget* w, const QString& name) { m_shot.save(w, name); }
    const ReviewShot m_shot{QStringLiteral("shell")};
    // Shared by the blocks in dialogs(). It goes with the test object, which QTEST_MAIN destroys
    // before the application, as a widget requires.
    std::unique_ptr<ReviewBackdrop> m_root;
};

void TestShellReview::initTestCase()
{
    if (!m_shot.enabled())
        QSKIP("PELMATV_TEST_OUTPUT is not set");
    QVERIFY(m_shot.prepare());
    m_root = std::make_unique<ReviewBackdrop>();
    // Each block in dialogs() expects this size; a block that changes it has to put it back.
    m_root->resize(1280, 720);
    m_root->show();
    // The window must be on screen before the first shot, or there may be nothing painted yet to
    // save.
    QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
}

void TestShellReview::dialogs()
{
    {
        // One dialog serves three shots. Message and close button change while it is open, then it
        // is closed and opened again with the other flag. The block ends its life before the next
        // dialog uses the same backdrop.
        AlertDialog dlg;
        dlg.setMessage(QStringLiteral("Unable to play this channel right now."));
        dlg.open(m_root.get(), false);
        save(m_root.get(), QStringLiteral("alert_close"));
        dlg.setMessage(QStringLiteral("Continue watching where you stopped?"));
        dlg.setCloseButtonVisible(false);
        save(m_root.get(), QStringLiteral("alert_yesno"));
        dlg.close(false);
        dlg.open(m_root.get(), true);
        dlg.setCloseButtonVisible(true);
        // 80 repeats of 28 characters plus 300 x's make 2540 characters. The sentences test the
        // height of the box; the run of x's has no space to break at and tests its width.
        dlg.setMessage(QStringLiteral("A very long server message. ").repeated(80) +
                       QString(300, QLatin1Char('x')));
        save(m_root.get(), QStringLiteral("alert_long_modal"));
    }
    {
        AppsAlert dlg;
        dlg.open(m_root.get(), false);
        dlg.setMessage(QStringLiteral("Connecting to the service"));
        save(m_root.get(), QStringLiteral("appsalert_busy"));
        // The last argument is 1 here and 0 in the next call, which gives the download and the
        // reload form of the same open dialog.
        dlg.present(QStringLiteral("A new version of the client is available."),
                    QStringLiteral("http://dl.example/client.apk"), 1);
        save(m_root.get(), QStringLiteral("appsalert_download"));
        dlg.present(QStringLiteral("The service is under maintenance. Please try again later."),
                    QStringLiteral("http://"), 0);
        save(m_root.get(), QStringLiteral("appsalert_reload"));
    }
    {
        auto* dlg = new TermConditionDialog;
        dlg->openDialog(QStringLiteral("SPRING24"), m_root.get());
        save(m_root.get(), QStringLiteral("terms"));
        dlg->close(false);
    }
    {
        // A small screen: the box narrows to fit.
        m_root->resize(800, 480);
        auto* dlg = new TermConditionDialog;
        dlg->openDialog(QString(), m_root.get());
        save(m_root.get(), QStringLiteral("terms_small"));
        dlg->close(false);
        // Back to full size for the block below: its view reaches x = 240 + 800 = 1040 and y = 100
        // + 520 = 620, which would not fit into 800 by 480.
        m_root->resize(1280, 720);
    }
    {
        AboutView about(m_root.get());
        // Centred by hand: (1280 - 800) / 2 = 240 and (720 - 520) / 2 = 100. A change of the
        // backdrop size needs new numbers here.
        about.setGeometry(240, 100, 800, 520);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        about.show();
        save(m_root.get(), QStringLiteral("about"));
    }
}

void TestShellReview::components()
{
    QWidget sheet;
    sheet.resize(1280, 1100);
    // The name ties the background rule to this one widget. A bare QWidget rule would also paint
    // the fields and buttons inside it, while the QLabel colour is meant to reach the children.
    sheet.setObjectName(QStringLiteral("sheet"));
    sheet.setStyleSheet(QStringLiteral("#sheet { background: %1; } QLabel { color: %2; }")
                            .arg(Theme::css(Theme::background()), Theme::css(Theme::text())));
    auto* grid = new QGridLayout(&sheet);
    grid->setContentsMargins(48, 40, 48, 40);
    grid->setHorizontalSpacing(48);
    grid->setVerticalSpacing(22);
    // The caption gets its own style sheet, which wins over the sheet's QLabel colour. Its owner
    // is the widget whose layout it is added to.
    auto caption = [&](const QString& t) {
        auto* l = new QLabel(t);
        l->setFont(Theme::font(Theme::FONT_SMALL));
        l->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::textMuted())));
        return l;
    };

    // Column 1: text fields.
    auto* col1 = new QVBoxLayout;
    col1->setSpacing(16);
    col1->addWidget(caption(QStringLiteral("TextBox: empty, filled, password, not editable")));
    auto* empty = new TextBox;
    empty->setPrompt(QStringLiteral("E-mail address"));
    auto* filled = new TextBox;
    filled->setPrompt(QStringLiteral("Name"));
    filled->setText(QStringLiteral("Ana Pereira 李小龍"));
    auto* password = new TextBox;
    password->setPrompt(QStringLiteral("Password"));
    password->setDisplayAsPassword(true);
    password->setText(QStringLiteral("secret"));
    auto* locked = new TextBox;
    locked->setPrompt(QStringLiteral("Phone"));
    locked->setRestrict(QStringLiteral("0-9"));
    locked->setEditable(false);
    locked->setText(QStringLiteral("0812345678"));
    locked->setEnabled(false);
    for (TextBox* b : {empty, filled, password, locked})
        col1->addWidget(b);
    col1->addWidget(caption(QStringLiteral("TextBoxArea")));
    auto* area = new TextBoxArea;
    area->setPrompt(QStringLiteral("Your message"));
    area->setText(QStringLiteral("Two lines\nof text"));
    area->setFixedHeight(120);
    col1->addWidget(area);
    col1->addWidget(caption(QStringLiteral("Search input")));
    auto* search = new QLineEdit;
    search->setPlaceholderText(QStringLiteral("Search channels"));
    new TextInputSearchSkin(search);
    col1->addWidget(search);
    col1->addWidget(caption(QStringLiteral("HTMLLabel (script and remote image dropped)")));
    auto* html = new HTMLLabel;
    // The tags that stay (bold, italic, font colour) are mixed with two that must leave no trace,
    // so the picture shows whether the sentence still reads as one line.
    // TestTextFields::htmlLoadsNothing() checks the dropping itself.
    html->setText(QStringLiteral("Tonight: <b>Live final</b> at <i>20:00</i> "
                                 "<script>alert(1)</script><img src=\"http://a.example/x.png\">"
                                 "<font color=\"#f5a623\">on Sports 1</font>"));
    col1->addWidget(html);
    // Takes up the spare height, so the fields stay together at the top instead of spreading over
    // the column.
    col1->addStretch();
    // Widgets added to a layout without a parent have no parent either; joining the grid makes the
    // sheet their parent, and it deletes them at the end.
    grid->addLayout(col1, 0, 0);

    // Column 2: buttons, rows, images, notices.
    auto* col2 = new QVBoxLayout;
    col2->setSpacing(16);
    col2->addWidget(caption(QStringLiteral("ButtonSkin: up, down, disabled")));
    auto* buttons = new QHBoxLayout;
    auto* up = new QPushButton(QStringLiteral("Play"));
    auto* down = new QPushButton(QStringLiteral("Pressed"));
    auto* off = new QPushButton(QStringLiteral("Disabled"));
    for (QPushButton* b : {up, down, off}) {
        b->setMinimumHeight(64);
        new ButtonSkin(b);
        buttons->addWidget(b);
    }
    // Holds the pressed look without a mouse, and emits neither pressed() nor clicked().
    down->setDown(true);
    off->setEnabled(false);
    col2->addLayout(buttons);

    col2->addWidget(caption(QStringLiteral("ItemSimpleRenderer: defaults (2nd selected), styled")));
    auto* lists = new QHBoxLayout;
    // One model feeds both lists. A view doesn't own its model, so this pointer keeps it alive
    // until the function returns, after the shot is saved.
    auto model = std::make_unique<QStandardItemModel>();
    for (const char* t : {"Jakarta", "Bandung", "Surabaya"})
        model->appendRow(new QStandardItem(QString::fromLatin1(t)));
    for (int i = 0; i < 2; ++i) {
        auto* list = new QListView;
        list->setModel(model.get());
        // setItemDelegate() takes no ownership, so the list is passed to the delegate here.
        auto* row = new ItemSimpleRenderer(list);
        QFont f = Theme::font(Theme::FONT_BODY);
        list->setFont(f);
        // The first list keeps the renderer's defaults; only the second gets colours and a size,
        // so the two can be compared side by side.
        if (i == 1) {
            row->setBgColor(Theme::surfaceRaised());
            row->setFontColor(0xF2F4F8);
            row->setFontSize(28);
        }
        list->setItemDelegate(row);
        list->setSpacing(2);
        list->setFixedHeight(190);
        list->setStyleSheet(QStringLiteral("QListView { background: %1; border: none; }")
                                .arg(Theme::css(Theme::surface())));
        // Must follow setModel(), which gives the view a new selection. Row 1 is the second one,
        // "Bandung", and each list keeps its own selection.
        list->setCurrentIndex(model->index(1, 0));
        lists->addWidget(list);
    }
    col2->addLayout(lists);

    col2->addWidget(caption(QStringLiteral("CustomImageSkin: ready, loading, invalid, disabled")));
    auto* images = new QHBoxLayout;
    QPixmap poster(320, 180);
    {
        // The painter lives in its own block so that it has finished before the pixmap is handed
        // to the labels. fillRect() covers the whole pixmap, whose content is undefined until
        // then.
        QPainter p(&poster);
        QLinearGradient g(0, 0, 320, 180);
        g.setColorAt(0, QColor(0x2f, 0x80, 0xed));
        g.setColorAt(1, QColor(0x6a, 0x3b, 0x8c));
        p.fillRect(poster.rect(), g);
    }
    // The fourth entry is "ready" again because disabled is not set as a state: the skin reports
    // it when its host is disabled, as with i == 3 below.
    const QStringList states{"ready", "loading", "invalid", "ready"};
    for (int i = 0; i < 4; ++i) {
        auto* img = new QLabel;
        img->setFixedSize(150, 100);
        // The skin reads its background from these two dynamic properties of the host; without
        // them it draws none.
        img->setProperty("backgroundColor", Theme::surfaceRaised());
        img->setProperty("backgroundAlpha", 1.0);
        // The loading and invalid labels get no picture, so the skin's own mark is all they show.
        if (i != 1 && i != 2)
            img->setPixmap(poster);
        auto* skin = new CustomImageSkin(img);
        skin->setState(states[i]);
        img->setEnabled(i != 3);
        images->addWidget(img);
    }
    col2->addLayout(images);

    col2->addWidget(caption(QStringLiteral("ReminderView: please wait, failure")));
    auto* wait = new ReminderView;
    // Both lines need this. One left at its default starts counting when it has moved in, and its
    // text could be gone before the shot.
    wait->setTimeOut(ReminderView::INDETERMINATE);
    wait->setText(QStringLiteral("Please wait\u2026"));
    auto* fail = new ReminderView;
    fail->setTimeOut(ReminderView::INDETERMINATE);
    fail->setText(QStringLiteral("The schedule is not available for this channel"));
    col2->addWidget(wait);
    col2->addWidget(fail);
    col2->addStretch();
    grid->addLayout(col2, 0, 1);

    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // The line moves in after the sheet is shown; a shot taken earlier could catch the label
    // halfway.
    QTRY_VERIFY(wait->loginFormShowEffect()->state() == QAbstractAnimation::Stopped);
    save(&sheet, QStringLiteral("components"));
}

QTEST_MAIN(TestShellReview)
#include "tst_ShellReview.moc"
