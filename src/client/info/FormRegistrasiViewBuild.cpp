// Building the server-described form and reading its controls.
#include "client/components/KeyboardTarget.h"
#include "client/info/FormRegistrasiView.h"

#include "client/components/ItemSimpleRenderer.h"
#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoValues.h"
#include "foundation/util/ImageUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const char* KIND = "formKind";
const char* VALUE = "optionValue";
const char* WIDTH = "widthPercent";

Qt::Alignment alignmentOf(const QString& name)
{
    static const QHash<QString, Qt::Alignment> names{
        {u"left"_s, Qt::AlignLeft},   {u"right"_s, Qt::AlignRight},
        {u"center"_s, Qt::AlignHCenter}, {u"justify"_s, Qt::AlignJustify},
        {u"top"_s, Qt::AlignHCenter}, {u"bottom"_s, Qt::AlignHCenter}};
    return names.value(name.toLower(), Qt::AlignHCenter);
}

QString css(const QColor& c)
{
    return c.name(QColor::HexRgb);
}
} // namespace

void FormRegistrasiView::applyLook(const QJsonObject& answer)
{
    setBackgroundColor(InfoValues::color(answer.value("backgroundColor"_L1), 0x021E93));
    m_fontColor = InfoValues::color(answer.value("fontColor"_L1), 0xFFFFFF);
    if (const auto size = InfoValues::number(answer.value("fontSize"_L1)); size && *size > 0)
        m_fontSize = int(*size);
    const QString image = InfoValues::text(answer.value("background_img"_L1));
    if (image.isEmpty()) {
        m_backgroundImage = QImage();
        m_backgroundAddress.clear();
        image_background->hide();
    } else {
        m_backgroundAddress = image;
        image_background->show();
        ImageUtil::setImageFromUrl(ImageTarget{this, [this](const ImageSource& s) {
                                                   m_backgroundImage = s.toImage();
                                                   update();
                                               }},
                                   image);
    }
    titleHeader()->setStyleSheet(u"color: %1; background: transparent"_s.arg(css(m_fontColor)));
}

void FormRegistrasiView::buildForm(const QJsonObject& answer)
{
    emptyLayout(m_formRows);
    btSubmit->hide();
    btReset->hide();
    fieldsArray.clear();
    applyLook(answer);
    submit_url = InfoValues::text(answer.value("submit_url"_L1));
    submit_msg = InfoValues::text(answer.value("submit_msg"_L1));
    if (answer.contains("message"_L1)) {
        InfoActions::showAlert(InfoValues::text(answer.value("message"_L1)));
        InfoActions::stop(true);
        return;
    }
    const bool buttons = !answer.contains("submit"_L1);
    btSubmit->setVisible(buttons);
    btReset->setVisible(buttons);
    m_align = alignmentOf(answer.contains("form_align"_L1)
                              ? InfoValues::text(answer.value("form_align"_L1))
                              : u"center"_s);
    m_labelWidth = int(InfoValues::number(answer.value("label_width"_L1)).value_or(20));
    m_fieldWidth = int(InfoValues::number(answer.value("field_width"_L1)).value_or(50));
    m_formRows->setAlignment(m_align);

    const QJsonValue data = answer.value("data"_L1);
    if (!data.isArray())
        return;
    for (const QJsonValue& v : data.toArray()) {
        const QJsonObject raw = v.toObject();
        auto item = std::make_shared<FormItem>(v);
        // Yes and no as a user means them: JSON true, "true" and "1".
        item->mandatory = InfoValues::yesNo(raw.value("mandatory"_L1));
        item->is_email = InfoValues::yesNo(raw.value("is_email"_L1));
        item->display_password = InfoValues::yesNo(raw.value("display_password"_L1));
        fieldsArray.append(item);
        m_formRows->addWidget(buildRow(item, raw, answer), 0, m_align);
    }
    applyWidths();
}

QWidget* FormRegistrasiView::buildRow(const FormItemPtr& item, const QJsonObject&,
                                      const QJsonObject& answer)
{
    auto* row = new QWidget(groupDynamicData);
    row->setProperty(WIDTH, 100);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->setAlignment(m_align);
    QString caption = item->label.value();
    if (item->mandatory.value())
        caption += u" (*)"_s;
    const bool subsection = item->type.value() == "subsection"_L1;
    QFont font = this->font();
    font.setPixelSize(m_fontSize);
    if (const QString style = InfoValues::text(answer.value("fontStyle"_L1)); style == "italic"_L1)
        font.setItalic(true);
    font.setBold(subsection);
    if (subsection) {
        QWidget* band = heading(caption, true, row);
        band->setProperty(WIDTH, 80);
        layout->addWidget(band);
        return row;
    }
    auto* label = new QLabel(caption, row);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(u"color: %1; background: transparent"_s.arg(css(m_fontColor)));
    label->setProperty(WIDTH, m_labelWidth);
    layout->addWidget(label);
    if (QWidget* control = buildControl(item, QJsonObject(), row)) {
        control->setProperty(WIDTH, m_fieldWidth);
        layout->addWidget(control);
    }
    return row;
}

QWidget* FormRegistrasiView::buildControl(const FormItemPtr& item, const QJsonObject&,
                                          QWidget* row)
{
    const QString type = item->type.value();
    const QString key = item->key.value();
    const QString initial = InfoValues::text(item->value.value());
    const QString restrict = item->restrict_input.value().isUndefined()
                                 ? QString()
                                 : InfoValues::text(item->restrict_input.value());
    // On devices only the client's keyboards write the fields.
    const bool keyboardOnly = InfoActions::virtualKeyboardInUse();
    QFont font = this->font();
    font.setPixelSize(m_fontSize);
    const QJsonArray options = item->value.value().toArray();

    QWidget* control = nullptr;
    if (type == "textBox"_L1) {
        auto* box = new TextBox(row);
        if (!item->prompt.value().isEmpty())
            box->setPrompt(item->prompt.value());
        box->setDisplayAsPassword(item->display_password.value());
        box->setText(initial);
        if (!restrict.isEmpty())
            box->setRestrict(restrict);
        KeyboardTarget::setKeyboardOnly(box, keyboardOnly);
        connect(box, &TextBox::tapped, this, [box] { InfoActions::openKeyboard(box); });
        control = box;
    } else if (type == "textboxarea"_L1) {
        auto* box = new TextBoxArea(row);
        box->setText(initial);
        KeyboardTarget::setKeyboardOnly(box, keyboardOnly);
        connect(box, &TextBoxArea::tapped, this, [box] { InfoActions::openKeyboard(box); });
        control = box;
    } else if (type == "textfield"_L1) {
        auto* field = new QLineEdit(initial, row);
        if (!item->prompt.value().isEmpty())
            field->setPlaceholderText(item->prompt.value());
        if (item->display_password.value())
            field->setEchoMode(QLineEdit::Password);
        if (!restrict.isEmpty())
            field->setProperty("restrict", restrict);
        KeyboardTarget::setKeyboardOnly(field, keyboardOnly);
        field->setStyleSheet(u"color: black; background: white"_s);
        watchTextField(field);
        control = field;
    } else if (type == "textarea"_L1) {
        auto* field = new QPlainTextEdit(initial, row);
        field->setFont(font);
        KeyboardTarget::setKeyboardOnly(field, keyboardOnly);
        field->setStyleSheet(u"color: black; background: white"_s);
        field->setFixedHeight(m_fontSize * 5);
        watchTextField(field->viewport());
        control = field;
    } else if (type == "radiobutton"_L1) {
        auto* group = new QWidget(row);
        row->setObjectName(key);
        auto* layout = new QHBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(20);
        auto* buttons = new QButtonGroup(group);
        buttons->setObjectName(key);
        for (const QJsonValue& o : options) {
            const QJsonObject option = o.toObject();
            auto* b = new QRadioButton(InfoValues::text(option.value("label"_L1)), group);
            b->setObjectName(key);
            b->setProperty(VALUE, option.contains("id"_L1) ? InfoValues::text(option.value("id"_L1))
                                                           : u"-1"_s);
            b->setStyleSheet(u"color: %1"_s.arg(css(m_fontColor)));
            buttons->addButton(b);
            layout->addWidget(b);
        }
        layout->addStretch(1);
        control = group;
    } else if (type == "dropdown"_L1) {
        auto* list = new QComboBox(row);
        list->setFont(font);
        list->setFixedHeight(m_fontSize * 2);
        list->setStyleSheet(u"QComboBox { color: black; background: white }"_s);
        auto* renderer = new ItemSimpleRenderer(list);
        renderer->setBgColor(backgroundColor());
        renderer->setFontColor(m_fontColor.rgb() & 0xFFFFFF);
        renderer->setFontSize(m_fontSize);
        list->setItemDelegate(renderer);
        for (const QJsonValue& o : options) {
            const QJsonObject option = o.toObject();
            const bool complete = option.contains("id"_L1) && option.contains("label"_L1);
            list->addItem(InfoValues::text(option.value("label"_L1)),
                          complete ? QVariant(InfoValues::text(option.value("id"_L1))) : QVariant());
        }
        list->setCurrentIndex(-1);
        control = list;
    } else if (type == "button"_L1) {
        const QString caption = item->value.value().isUndefined() ? item->label.value().toString()
                                                                  : initial;
        auto* b = new QPushButton(caption, row);
        b->setCursor(Qt::PointingHandCursor);
        const QString action = InfoValues::text(item->action.value());
        connect(b, &QPushButton::clicked, this, [this, action] { buttonAction(action); });
        control = b;
    } else if (type == "checkbox"_L1) {
        auto* column = new QWidget(row);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const QJsonValue& o : options) {
            const QJsonObject option = o.toObject();
            auto* box = new QCheckBox(InfoValues::text(option.value("label"_L1)), column);
            box->setObjectName(key);
            box->setProperty(VALUE, option.contains("id"_L1)
                                        ? InfoValues::text(option.value("id"_L1))
                                        : u"-1"_s);
            box->setStyleSheet(u"color: %1"_s.arg(css(m_fontColor)));
            layout->addWidget(box);
        }
        control = column;
    } else {
        return nullptr;
    }
    if (!key.isEmpty())
        control->setObjectName(key);
    control->setProperty(KIND, type);
    control->setFont(font);
    return control;
}

void FormRegistrasiView::buttonAction(const QString& action)
{
    if (action == "browseFile"_L1) {
        // The chosen file is not used: the form sends texts only.
        auto* chooser = new QFileDialog(this, u"Select File"_s);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        chooser->open();
    } else if (action == "reset"_L1) {
        clearData();
    }
    // "takePicture", "takeVideo" (no camera interface here), "calculate" and the rest: none.
}

std::optional<QString> FormRegistrasiView::getFieldValueByName(QWidget* container,
                                                                const QString& key,
                                                                const QString& type, int startRow,
                                                                bool descend, bool clear)
{
    if (!container || key.isEmpty())
        return std::nullopt;
    QWidget* found = nullptr;
    // Depth first over the children in order; the text boxes are not entered.
    std::function<void(QWidget*)> visit = [&](QWidget* w) {
        for (QObject* child : w->children()) {
            auto* cw = qobject_cast<QWidget*>(child);
            if (!cw || found)
                continue;
            if (cw->objectName() == key && cw->property(KIND).toString() == type) {
                found = cw;
                return;
            }
            if (descend && !qobject_cast<TextBox*>(cw) && !qobject_cast<TextBoxArea*>(cw))
                visit(cw);
        }
    };
    QLayout* rows = container->layout();
    for (int i = qMax(0, startRow); rows && i < rows->count() && !found; ++i) {
        if (QWidget* row = rows->itemAt(i)->widget())
            visit(row);
    }
    if (!found)
        return std::nullopt;

    if (type == "textBox"_L1 || type == "textboxarea"_L1) {
        if (clear)
            found->setProperty("text", QString());
        return clear ? std::nullopt : std::optional<QString>(found->property("text").toString());
    }
    if (auto* field = qobject_cast<QLineEdit*>(found)) {
        if (clear)
            field->clear();
        return clear ? std::nullopt : std::optional<QString>(field->text());
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(found)) {
        if (clear)
            area->clear();
        return clear ? std::nullopt : std::optional<QString>(area->toPlainText());
    }
    if (auto* list = qobject_cast<QComboBox*>(found)) {
        if (clear) {
            list->setCurrentIndex(-1);
            return std::nullopt;
        }
        const QVariant id = list->currentIndex() < 0 ? QVariant() : list->currentData();
        return id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
    }
    if (type == "radiobutton"_L1) {
        auto* buttons = found->findChild<QButtonGroup*>();
        if (!buttons)
            return std::nullopt;
        if (clear) {
            buttons->setExclusive(false);
            for (QAbstractButton* b : buttons->buttons())
                b->setChecked(false);
            buttons->setExclusive(true);
            return std::nullopt;
        }
        QAbstractButton* chosen = buttons->checkedButton();
        return chosen ? std::optional<QString>(chosen->property(VALUE).toString()) : std::nullopt;
    }
    if (type == "checkbox"_L1) {
        QStringList values;
        for (QCheckBox* box : found->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (clear)
                box->setChecked(false);
            else if (box->isChecked())
                values.append(box->property(VALUE).toString());
        }
        if (clear || values.isEmpty())
            return std::nullopt;
        return values.join(u',');
    }
    return std::nullopt;
}

void FormRegistrasiView::watchTextField(QWidget* field)
{
    field->installEventFilter(this);
}

bool FormRegistrasiView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        QObject* field = watched;
        if (auto* area = qobject_cast<QPlainTextEdit*>(watched->parent()))
            field = area;
        InfoActions::openKeyboard(field);
    }
    return InfoView::eventFilter(watched, event);
}

void FormRegistrasiView::applyWidths()
{
    const int width = qMax(200, this->width() - 64);
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant percent = w->property(WIDTH);
        if (!percent.isValid() || percent.toInt() >= 100)
            continue;
        w->setFixedWidth(width * percent.toInt() / 100);
    }
}
