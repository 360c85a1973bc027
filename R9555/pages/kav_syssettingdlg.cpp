#include "kav_syssettingdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "kavui.h"

namespace {
const char kLanguageButtonStyle[] =
    "QPushButton{background-color:#222528;color:#FFFFFF;border:1px solid rgb(61,66,78);"
    "border-radius:2px;}"
    "QPushButton:hover{border:1px solid #D37C02;}"
    "QPushButton:checked{background-color:#D37C02;border:1px solid #D37C02;}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";
} // namespace

KAV_SysSettingDlg::KAV_SysSettingDlg(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    setObjectName(QStringLiteral("KAV_SysSettingDlg"));
    // Each language is named in its own script, so an operator finds it in any language.
    const QString names[kLanguageCount] = {QStringLiteral("English"),
                                           QString::fromUtf8("简体中文"),
                                           QString::fromUtf8("繁體中文")};
    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 10);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(10);
    for (int i = 0; i < kLanguageCount; ++i) {
        auto *button = new QPushButton(names[i], this);
        button->setObjectName(QString::number(i));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedSize(100, 30);
        button->setFont(font);
        button->setStyleSheet(QString::fromLatin1(kLanguageButtonStyle));
        connect(button, &QPushButton::toggled, this, &KAV_SysSettingDlg::On_LanguageToggled);
        layout->addWidget(button);
        m_languageButtons[i] = button;
    }
    layout->addStretch(1);
}

void KAV_SysSettingDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(Type);
    Q_UNUSED(subType);
    Q_UNUSED(Data);
}

void KAV_SysSettingDlg::SetLanguage(int lanType)
{
    if (lanType >= 0 && lanType < kLanguageCount) {
        m_languageButtons[lanType]->setChecked(true);
        return;
    }
    if (lanType != kLanguageCount)
        return;
    for (int i = 0; i < kLanguageCount; ++i) {
        if (m_languageButtons[i]->isChecked()) {
            emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(i));
            return;
        }
    }
}

void KAV_SysSettingDlg::On_LanguageToggled(bool checked)
{
    // The button that lost its check toggles too; only the newly checked one speaks.
    if (!checked)
        return;
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    const int language = button->objectName().toInt(&ok);
    if (ok && language >= 0 && language < kLanguageCount)
        emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
}
