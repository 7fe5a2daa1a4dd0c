// The fixed registration and reservation forms, and the credit simulation.
#include "client/components/KeyboardTarget.h"
#include "client/info/FormRegistrasiView.h"

#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/info/InfoActions.h"
#include "foundation/services/AppsServices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a named panel with a form layout, which formOf depends on. An empty heading adds no title
// row.
QWidget* group(const QString& name, const QString& heading, QWidget* parent)
{
    auto* g = new QWidget(parent);
    g->setObjectName(name);
    auto* form = new QFormLayout(g);
    form->setLabelAlignment(Qt::AlignRight);
    if (!heading.isEmpty()) {
        auto* title = new QLabel(heading, g);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        form->addRow(title);
    }
    return g;
}

// The cast is unchecked, so this may be called only with a widget made by group().
QFormLayout* formOf(QWidget* g)
{
    return static_cast<QFormLayout*>(g->layout());
}

// A row of exclusive choices, each button named.
QWidget* choices(QWidget* g, const QList<std::pair<QString, QString>>& buttons)
{
    auto* row = new QWidget(g);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A button group for each row keeps the rows independent: picking a sex doesn't clear the
    // education. As a child of the row it is also found by the recursive search in unselect.
    auto* exclusive = new QButtonGroup(row);
    for (const auto& [name, caption] : buttons) {
        auto* b = new QRadioButton(caption, row);
        b->setObjectName(name);
        exclusive->addButton(b);
        layout->addWidget(b);
    }
    // Takes up the spare width, so the buttons stay together at the left.
    layout->addStretch(1);
    return row;
}

// Makes a named list that starts with nothing chosen; its current index stays -1 until the user
// picks an entry.
QComboBox* choiceList(QWidget* g, const QString& name, const QStringList& entries)
{
    auto* list = new QComboBox(g);
    list->setObjectName(name);
    // Each entry's "label" and "title" are the same text.
    for (const QString& e : entries)
        list->addItem(e, e);
    // Has to follow the additions, because a combo box selects its first entry when one is added
    // to an empty list.
    list->setCurrentIndex(-1);
    return list;
}

// Clears the radio buttons at any depth below the given widget, working through the button groups
// that choices() makes.
void unselect(QWidget* g)
{
    for (QButtonGroup* b : g->findChildren<QButtonGroup*>()) {
        // An exclusive group doesn't let its checked button be unchecked, so the rule is lifted
        // while the buttons are cleared and then put back. Without the last step several buttons
        // in a row could be on at once.
        b->setExclusive(false);
        for (QAbstractButton* button : b->buttons())
            button->setChecked(false);
        b->setExclusive(true);
    }
}

// Empties the single-line and multi-line fields at any depth. Labels, radio buttons and lists are
// untouched.
void emptyTexts(QWidget* g)
{
    for (TextBox* t : g->findChildren<TextBox*>())
        t->setText(QString());
    for (TextBoxArea* t : g->findChildren<TextBoxArea*>())
        t->setText(QString());
}

} // namespace

// Builds all four panels once, whichever form is needed. It must run before showFixedForm and
// clearFixedForms, which use the panel pointers without checking them and only change visibility
// or contents.
void FormRegistrasiView::createFixedForms()
{
    auto* layout = new QVBoxLayout(groupInitData);
    // Adds one captioned field to a panel, and the order of the calls is the order of the rows.
    // The object name is set on the field itself, so it can be looked up by that name.
    const auto text = [this](QWidget* g, const QString& name, const QString& caption,
                             bool multiLine = false) {
        QWidget* field;
        if (multiLine) {
            auto* area = new TextBoxArea(g);
            // The keyboard setting is read while the field is being built; a change to it
            // afterwards isn't picked up by this code.
            KeyboardTarget::setKeyboardOnly(area, InfoActions::virtualKeyboardInUse());
            // Capturing the raw pointer is sound because the field is itself the sender, so the
            // slot can't run once the field is gone.
            connect(area, &TextBoxArea::tapped, this, [area] { InfoActions::openKeyboard(area); });
            field = area;
        } else {
            auto* box = new TextBox(g);
            KeyboardTarget::setKeyboardOnly(box, InfoActions::virtualKeyboardInUse());
            connect(box, &TextBox::tapped, this, [box] { InfoActions::openKeyboard(box); });
            field = box;
        }
        field->setObjectName(name);
        formOf(g)->addRow(caption, field);
    };

    groupDataPersonal = group(u"groupDataPersonal"_s, u"Data Pribadi"_s, groupInitData);
    text(groupDataPersonal, u"txtNama"_s, u"Nama"_s);
    text(groupDataPersonal, u"txtTempatLahir"_s, u"Tempat Lahir"_s);
    text(groupDataPersonal, u"txtTanggalLahir"_s, u"Tanggal Lahir"_s);
    text(groupDataPersonal, u"txtNoID"_s, u"No. KTP"_s);
    text(groupDataPersonal, u"txtAlamat"_s, u"Alamat"_s, true);
    text(groupDataPersonal, u"txtKodePos"_s, u"Kode Pos"_s);
    text(groupDataPersonal, u"txtTelp"_s, u"Telepon"_s);
    formOf(groupDataPersonal)
        ->addRow(u"Jenis Kelamin"_s,
                 choices(groupDataPersonal, {{u"rdJenkelLaki"_s, u"Laki-laki"_s},
                                             {u"rdJenkelPerempuan"_s, u"Perempuan"_s}}));
    formOf(groupDataPersonal)
        ->addRow(u"Pendidikan"_s,
                 choices(groupDataPersonal,
                         {{u"rdPendSD"_s, u"SD"_s}, {u"rdPendSMP"_s, u"SMP"_s},
                          {u"rdPendSMA"_s, u"SMA"_s}, {u"rdPendD3"_s, u"D3"_s},
                          {u"rdPendS1"_s, u"S1"_s}, {u"rdPendS2"_s, u"S2"_s}}));

    groupDataCompany = group(u"groupDataCompany"_s, u"Data Perusahaan"_s, groupInitData);
    text(groupDataCompany, u"txtNamaPerusahaan"_s, u"Nama Perusahaan"_s);
    text(groupDataCompany, u"txtAlamatPerusahaan"_s, u"Alamat Perusahaan"_s, true);
    text(groupDataCompany, u"txtTelpKantor"_s, u"Telepon Kantor"_s);
    text(groupDataCompany, u"txtBidangUsaha"_s, u"Bidang Usaha"_s);
    text(groupDataCompany, u"txtMulaiKerja"_s, u"Mulai Bekerja"_s);

    // Has no heading, so the label is its first row. showFixedForm shows it together with the
    // company panel.
    groupNote = group(u"groupNote"_s, QString(), groupInitData);
    auto* note = new QLabel(u"Data yang bertanda lengkap akan dihubungi oleh petugas kami."_s,
                            groupNote);
    note->setObjectName(u"labelNote"_s);
    note->setWordWrap(true);
    formOf(groupNote)->addRow(note);

    groupDataReservasi = group(u"groupDataReservasi"_s, u"Reservasi"_s, groupInitData);
    // A short alias for the many rows below; it names the same widget as the member.
    QWidget* g = groupDataReservasi;
    formOf(g)->addRow(u"Pembayaran"_s, choices(g, {{u"rdInsurance"_s, u"Asuransi"_s},
                                                  {u"rdSelfPayment"_s, u"Pribadi"_s}}));
    text(g, u"txtNamaAsuransi"_s, u"Nama Asuransi"_s);
    text(g, u"txtNomorAsuransi"_s, u"Nomor Asuransi"_s);
    text(g, u"txtNamaPasien"_s, u"Nama Pasien"_s);
    text(g, u"txtTempatLahirPasien"_s, u"Tempat Lahir"_s);
    text(g, u"txtTanggalLahirPasien"_s, u"Tanggal Lahir"_s);
    formOf(g)->addRow(u"Jenis Kelamin"_s,
                      choices(g, {{u"rdPasienJenkelLaki"_s, u"Laki-laki"_s},
                                  {u"rdPasienJenkelPerempuan"_s, u"Perempuan"_s}}));
    text(g, u"txtTelpPasien"_s, u"Telepon"_s);
    text(g, u"txtNamaDokter"_s, u"Nama Dokter"_s);
    // Each entry's text is also its item data, so reading either gives the same string.
    formOf(g)->addRow(u"Jenis Dokter"_s,
                      choiceList(g, u"jenisDokter"_s,
                                 {u"Umum"_s, u"Anak"_s, u"Kandungan"_s, u"THT"_s, u"Gigi"_s,
                                  u"Mata"_s, u"Jantung"_s, u"Penyakit Dalam"_s}));
    text(g, u"txtTanggalBerobat"_s, u"Tanggal Berobat"_s);
    formOf(g)->addRow(u"Jam"_s, choiceList(g, u"jadwalJam"_s,
                                           {u"14.00-17.00"_s, u"17.00-20.00"_s}));
    formOf(g)->addRow(u"Hari"_s,
                      choices(g, {{u"rdJadwalSenin"_s, u"Senin"_s},
                                  {u"rdJadwalSelasa"_s, u"Selasa"_s},
                                  {u"rdJadwalRabu"_s, u"Rabu"_s},
                                  {u"rdJadwalKamis"_s, u"Kamis"_s},
                                  {u"rdJadwalJumat"_s, u"Jumat"_s},
                                  {u"rdJadwalSabtu"_s, u"Sabtu"_s}}));
    formOf(g)->addRow(u"Surat Rujukan"_s, choices(g, {{u"rdAdaRujukan"_s, u"Ada"_s},
                                                     {u"rdTdkAdaRujukan"_s, u"Tidak Ada"_s}}));
    text(g, u"txtPesanPasien"_s, u"Pesan"_s, true);

    // The rule names labels and radio buttons only, so the text fields and lists in the panels
    // keep their own text colour. All four go into one layout, where hidden panels take no room.
    for (QWidget* w : {groupDataPersonal, groupDataCompany, groupNote, groupDataReservasi}) {
        w->setStyleSheet(u"QLabel, QRadioButton { color: white }"_s);
        layout->addWidget(w);
    }
}

// Picks the panels and background from the running app's id or from lastParam; either match is
// enough. The tests run in order and the first match wins, so an app matching the first test shows
// the company panels even when lastParam is "reservasi_hospital". With no match, only the personal
// panel shows on 0x021E93.
void FormRegistrasiView::showFixedForm()
{
    // Without a current app the id is empty, matches none of the ids below, and lastParam alone
    // decides.
    const QString appsId =
        AppsServices::getInstance()->apps ? AppsServices::getInstance()->apps->apps_id.toString()
                                          : QString();
    bool personal = true, company = false, reservation = false;
    QRgb background = 0x021E93;
    if (appsId == "com.quorvane.kavro.vesk"_L1 || lastParam == "daftar_anggota_vesk"_L1) {
        company = true;
    } else if (appsId == "com.quorvane.kavro.qe"_L1 || lastParam == "daftar_anggota_qe"_L1) {
        // This case changes only the background; the personal panel stays the only one shown.
        background = 0x008000;
    } else if (appsId == "com.quorvane.kavro.tessoria"_L1 ||
               lastParam == "reservasi_hospital"_L1) {
        // A reservation replaces the personal panel, as its own panel asks for the patient's
        // details.
        personal = false;
        reservation = true;
        background = 0x4B4B4B;
    }
    groupDataPersonal->setVisible(personal);
    groupDataCompany->setVisible(company);
    groupNote->setVisible(company);
    groupDataReservasi->setVisible(reservation);
    setBackgroundColor(QColor::fromRgb(background));
}

// Clears hidden panels as well as visible ones, so text typed into one form doesn't turn up when
// another is shown. The company panel has no radio buttons, hence no unselect for it.
void FormRegistrasiView::clearFixedForms()
{
    emptyTexts(groupDataPersonal);
    unselect(groupDataPersonal);
    emptyTexts(groupDataCompany);
    emptyTexts(groupDataReservasi);
    unselect(groupDataReservasi);
}

// Builds the credit form inside groupSimulasiKredit and keeps its fields in members, which
// calculateCredit reads and writes. It must run before that slot can be used.
void FormRegistrasiView::createSimulation()
{
    QWidget* g = group(u"simulasi"_s, u"Simulasi Kredit"_s, groupSimulasiKredit);
    g->setStyleSheet(u"QLabel { color: white }"_s);
    auto* outer = new QVBoxLayout(groupSimulasiKredit);
    outer->addWidget(g);
    // A field made with keyboard false is read-only and has no tap handler; only the computed
    // price uses it.
    const auto box = [this, g](const QString& name, const QString& caption, bool keyboard) {
        auto* t = new TextBox(g);
        t->setObjectName(name);
        if (keyboard)
            KeyboardTarget::setKeyboardOnly(t, InfoActions::virtualKeyboardInUse());
        else
            t->setEditable(false);
        if (keyboard)
            connect(t, &TextBox::tapped, this, [t] { InfoActions::openKeyboard(t); });
        formOf(g)->addRow(caption, t);
        return t;
    };
    txtPenghasilan = box(u"txtPenghasilan"_s, u"Penghasilan"_s, true);
    txtPenghasilan2 = box(u"txtPenghasilan2"_s, u"Penghasilan Pasangan"_s, true);
    cbJangkaWaktu = new QComboBox(g);
    cbJangkaWaktu->setObjectName(u"cbJangkaWaktu"_s);
    // Offers 1 to 30 years. The entry "5 Tahun" carries the data "5", which calculateCredit
    // parses, so the caption can change without affecting the sum.
    for (int n = 1; n <= 30; ++n)
        cbJangkaWaktu->addItem(QString::number(n) + u" Tahun"_s, QString::number(n));
    // No term is chosen at first, and calculateCredit treats that as zero years.
    cbJangkaWaktu->setCurrentIndex(-1);
    formOf(g)->addRow(u"Jangka Waktu"_s, cbJangkaWaktu);
    btHitung = new QPushButton(u"Hitung"_s, g);
    btHitung->setObjectName(u"btHitung"_s);
    formOf(g)->addRow(QString(), btHitung);
    txtMaxHarga = box(u"txtMaxHarga"_s, u"Harga Maksimal"_s, false);
    txtProvinsi = box(u"txtProvinsi"_s, u"Provinsi"_s, true);
    txtKota = box(u"txtKota"_s, u"Kota"_s, true);
    btSearch = new QPushButton(u"Cari"_s, g);
    btSearch->setObjectName(u"btSearch"_s);
    formOf(g)->addRow(QString(), btSearch);
    connect(btHitung, &QPushButton::clicked, this, &FormRegistrasiView::calculateCredit);
    connect(btSearch, &QPushButton::clicked, this, &FormRegistrasiView::submit);
}

// Takes a third of the joint income as the monthly instalment and multiplies it by the number of
// months, with no interest. Incomes of 6000000 and 3000000 over 10 years give 3000000 times 120,
// which is 360000000.
void FormRegistrasiView::calculateCredit()
{
    // No selection becomes 0 years, which leads to the empty result below.
    const int years = cbJangkaWaktu->currentIndex() < 0
                          ? 0
                          : cbJangkaWaktu->currentData().toString().toInt();
    // A blank field counts as 0 and isn't an error, so the second income may be left out. Text
    // that isn't a number, such as "5,000,000" with its commas, sets ok to false. The flag is
    // never set back to true, so one bad field is enough to reject the sum.
    const auto amount = [](const TextBox* t, bool* ok) {
        const QString s = t->text().trimmed();
        if (s.isEmpty())
            return 0.0;
        bool good = false;
        const double d = s.toDouble(&good);
        if (!good)
            *ok = false;
        return d;
    };
    bool ok = true;
    const double income = amount(txtPenghasilan, &ok) + amount(txtPenghasilan2, &ok);
    const int months = years * 12;
    // The price is emptied, so that a result from earlier inputs doesn't stay beside the new ones.
    if (months <= 0 || !ok) {
        txtMaxHarga->setText(QString());
        return;
    }
    const double instalment = income / 3;
    txtMaxHarga->setText(currencyFormatter.toCurrencyString(instalment * months, u"Rp "_s, 0));
}
