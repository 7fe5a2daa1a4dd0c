#pragma once

#include "client/info/InfoView.h"
#include "foundation/model/FormItem.h"

#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <optional>

class InfoRequest;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TextBox;
class TextBoxArea;

// The view of form channels. The parameter picks one face: the credit simulation
// ("type_simulasi"), charts described by the server ("type_chart"), a form described by the
// server ("type_form") or the edition's fixed form.
class FormRegistrasiView : public InfoView
{
    Q_OBJECT
public:
    explicit FormRegistrasiView(QWidget* parent = nullptr);

    // Sets the view up for a parameter; a null text is an absent parameter.
    void getDataForm(const QString& addParam);
    // Empties the fixed forms' fields and every server-described field.
    void clearData();
    // The value of the field keyed key and of type type, searching the rows of container
    // from startRow on (depth first into nested groups when descend); with clear the control
    // is emptied instead and none is given.
    std::optional<QString> getFieldValueByName(QWidget* container, const QString& key,
                                               const QString& type, int startRow,
                                               bool descend, bool clear);
    // The submit of the submit button and of the simulation's search button.
    void submit();
    void calculateCredit();
    void createChart(const QJsonValue& answer);

    QString lastParam;
    RecordList<FormItem> fieldsArray;
    QString submit_url;
    QString submit_msg;
    QLocale currencyFormatter;

    QWidget* groupSimulasiKredit;
    QWidget* groupDynamicChart;
    QWidget* groupDynamicData;
    QWidget* groupInitData;
    QWidget* groupDataPersonal;
    QWidget* groupDataCompany;
    QWidget* groupNote;
    QWidget* groupDataReservasi;
    QPushButton* btSubmit;
    QPushButton* btReset;
    QLabel* image_background;

    // The simulation's controls.
    TextBox* txtPenghasilan;
    TextBox* txtPenghasilan2;
    QComboBox* cbJangkaWaktu;
    QPushButton* btHitung;
    TextBox* txtMaxHarga;
    TextBox* txtProvinsi;
    TextBox* txtKota;
    QPushButton* btSearch;

    // The form answer's text colour and font size, and the fields' size (the edition's).
    QColor fontColor() const { return m_fontColor; }
    int fontSize() const { return m_fontSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Face
    {
        Simulation,
        Chart,
        Form,
        Fixed
    };
    void showFace(Face face);
    void requestData(Face face);
    void buildForm(const QJsonObject& answer);
    QWidget* buildRow(const FormItemPtr& item, const QJsonObject& raw, const QJsonObject& answer);
    QWidget* buildControl(const FormItemPtr& item, const QJsonObject& raw, QWidget* row);
    void buttonAction(const QString& action);
    void applyLook(const QJsonObject& answer);
    void sendSubmit();

    void createSimulation();
    void createFixedForms();
    void showFixedForm();
    void clearFixedForms();
    QWidget* chartRow(const QJsonObject& row, const QJsonObject& answer);
    QWidget* heading(const QString& text, bool band, QWidget* parent);

    void watchTextField(QWidget* field);
    void applyWidths();
    bool eventFilter(QObject* watched, QEvent* event) override;

    InfoRequest* m_request;
    InfoRequest* m_submitRequest;
    QVBoxLayout* m_formRows;
    QVBoxLayout* m_chartRows;
    QColor m_fontColor{Qt::white};
    int m_fontSize = 15;
    Qt::Alignment m_align = Qt::AlignHCenter;
    int m_labelWidth = 20;
    int m_fieldWidth = 50;
    QImage m_backgroundImage;
    QString m_backgroundAddress;
};
