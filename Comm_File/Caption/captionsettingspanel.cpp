/*
 * Binds a caption settings panel's widgets, given once to Bind, to two CaptionColour helpers and
 * to its own slots. User changes go out as signals for font, size, colours, centring and caption
 * slot. Colour, scroll and on/off changes then call Apply. Bind must run before any slot or
 * RestoreDefaults, because it creates the colour helpers those use. Every dialog is guarded
 * against the panel being deleted while it runs.
 */
#include "captionsettingspanel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "captionlog.h"
#include "captionparts.h"
#include "custommsgbox.h"
#include "editcommit.h"
#include "fieldreader.h"
#include "neoslidercomb.h"

CaptionSettingsPanel::CaptionSettingsPanel(QWidget *parent, KavPalette::Family family,
                                           const QString &fontFamily)
    : QWidget(parent)
    , m_family(family)
    , m_fontFamily(fontFamily)
{
}

CaptionSettingsPanel::~CaptionSettingsPanel() = default;

void CaptionSettingsPanel::Bind(const Parts &parts)
{
    m_parts = parts;
    // The two helpers are created here and used by every colour slot, so the colour slots need
    // Bind first.
    m_front = std::make_unique<CaptionColour>(parts.frontButton, parts.frontSlider, m_family);
    m_back = std::make_unique<CaptionColour>(parts.backButton, parts.backSlider, m_family);
    for (QPushButton *b : qAsConst(m_parts.slotButtons))
        connect(b, &QPushButton::clicked, this, &CaptionSettingsPanel::OnClickedsubtitleBtn);
    if (!m_parts.slotButtons.isEmpty())
        m_parts.slotButtons.first()->setChecked(true);
    connect(parts.frontButton, &QPushButton::clicked, this, &CaptionSettingsPanel::OnClickedfrontBtn);
    connect(parts.backButton, &QPushButton::clicked, this, &CaptionSettingsPanel::OnClickedBKGBtn);
    connect(parts.frontSlider, &NeoSliderComb::SliderValueChange, this,
            &CaptionSettingsPanel::On_frontSliderValueChanged);
    connect(parts.backSlider, &NeoSliderComb::SliderValueChange, this,
            &CaptionSettingsPanel::On_bkgSliderValueChanged);
    connect(parts.speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CaptionSettingsPanel::SetSpeedComboxIndexChange);
    connect(parts.direction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CaptionSettingsPanel::SetDirectComboxIndexChange);
}

void CaptionSettingsPanel::SetFontBelow(QWidget *root, const QFont &font)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Sliders and their direct children are left alone, so the font given to them with SetFont
        // stays.
        if (!qobject_cast<NeoSliderComb *>(w) && !qobject_cast<NeoSliderComb *>(w->parentWidget()))
            w->setFont(font);
    }
}

int CaptionSettingsPanel::CaptionSlot() const
{
    for (int n = 0; n < m_parts.slotButtons.size(); ++n) {
        if (m_parts.slotButtons.at(n)->isChecked())
            return n;
    }
    // If no slot button is checked, slot 0 is returned.
    return 0;
}

int CaptionSettingsPanel::CaptionWidth() const
{
    return FieldReader::Number(m_parts.fields.w, m_parts.maxCaption.width());
}

int CaptionSettingsPanel::CaptionHeight() const
{
    return FieldReader::Number(m_parts.fields.h, m_parts.maxCaption.height());
}

void CaptionSettingsPanel::ShowTips(const QString &text)
{
    CustomMsgBox::Tell(this, text);
}

bool CaptionSettingsPanel::LoadPicture(const QString &path, QImage *picture)
{
    switch (CaptionPicture::Load(path, m_parts.maxCaption, picture)) {
    case CaptionPicture::Result::TooLarge:
        // Either failure tells the operator why and returns false.
        ShowTips(CaptionTexts::TooLarge(m_parts.maxCaption));
        return false;
    case CaptionPicture::Result::Unreadable:
        ShowTips(CaptionTexts::PanelUnreadable());
        return false;
    case CaptionPicture::Result::Ok:
        break;
    }
    return true;
}

void CaptionSettingsPanel::ShowNumber(QLineEdit *edit, qint64 value, int max)
{
    // A value outside 0 to `max` is ignored, and the field keeps its text.
    if (value >= 0 && value <= max)
        EditCommit::Show(edit, QString::number(value));
}

void CaptionSettingsPanel::TellColours()
{
    emit SigColor(m_front->Colour(), m_back->Colour());
}

void CaptionSettingsPanel::ShowColours(BYTE fgR, BYTE fgG, BYTE fgB, BYTE fgTransparency, BYTE bgR,
                                       BYTE bgG, BYTE bgB, BYTE bgTransparency)
{
    // Both colours are shown first and then sent as one SigColor, without calling Apply.
    m_front->Show(fgR, fgG, fgB, fgTransparency);
    m_back->Show(bgR, bgG, bgB, bgTransparency);
    TellColours();
}

void CaptionSettingsPanel::RestoreDefaults()
{
    m_parts.onOff->setChecked(true);
    m_font = CaptionDefaults::Font(m_fontFamily);
    emit SigFont(m_font);
    // The default height is clamped to the maximum caption height, and the default width is not.
    // For example, a 64 high maximum gives 1920 x 64.
    const int height = qMin(CaptionDefaults::kHeight, m_parts.maxCaption.height());
    CaptionDefaults::Fill(m_parts.fields, height);
    emit SigSubtitleWH(CaptionDefaults::kWidth, height);
    // The colours are restored before TellColours, so the signal carries the opaque defaults.
    m_front->Restore(CaptionDefaults::TextColour());
    m_back->Restore(CaptionDefaults::BackgroundColour());
    TellColours();
}

void CaptionSettingsPanel::on_pushButton_clicked()
{
    bool ok = false;
    // The dialogs run loops of their own: the panel may be gone by their end.
    const QPointer<CaptionSettingsPanel> alive(this);
    const QFont font = QFontDialog::getFont(&ok, m_font, this);
    // A cancelled dialog leaves the font and its signal unchanged.
    if (!alive || !ok)
        return;
    m_font = font;
    emit SigFont(m_font);
}

void CaptionSettingsPanel::OnClickedfrontBtn()
{
    // With no colour yet, the dialog opens on white, and on black for the background below. A
    // cancel leaves the colour as it was and does not call Apply.
    if (!m_front->Choose(Qt::white))
        return;
    TellColours();
    Apply();
}

void CaptionSettingsPanel::OnClickedBKGBtn()
{
    if (!m_back->Choose(Qt::black))
        return;
    TellColours();
    Apply();
}

void CaptionSettingsPanel::On_toggled(bool bcheck)
{
    emit SigCenter(bcheck);
}

void CaptionSettingsPanel::on_pushButton_2_clicked()
{
    const QPointer<CaptionSettingsPanel> alive(this);
    const QString path = QFileDialog::getOpenFileName(this, CaptionTexts::OpenFile(), QString(),
                                                      CaptionTexts::PictureFilter());
    // An empty path is what a cancelled dialog returns.
    if (alive && !path.isEmpty())
        ChoosePicture(path);
}

void CaptionSettingsPanel::On_frontSliderValueChanged(float Value)
{
    // The alpha is updated before TellColours, so the signal carries the new transparency.
    m_front->OnTransparency(Value);
    TellColours();
    Apply();
}

void CaptionSettingsPanel::On_bkgSliderValueChanged(float Value)
{
    m_back->OnTransparency(Value);
    TellColours();
    Apply();
}

void CaptionSettingsPanel::on_lineEdit_5_editingFinished()
{
    int w = CaptionWidth();
    if (w % 4 != 0) {
        // The processors take widths in steps of 8 here.
        w &= ~7;
        m_parts.fields.w->setText(QString::number(w));
    }
    // Width and height go out together in one signal.
    emit SigSubtitleWH(w, CaptionHeight());
}

void CaptionSettingsPanel::OnClickedsubtitleBtn()
{
    // The index of the button that was clicked is the slot number. A sender that is not a slot
    // button gives -1 and is ignored.
    const int id = m_parts.slotButtons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (id < 0)
        return;
    qCDebug(lcCaption, "index:%d", id);
    emit SigFreshsubtitleId(id);
}

void CaptionSettingsPanel::SetSpeedComboxIndexChange(int id)
{
    // The index is not used here. Apply is called for every change.
    Q_UNUSED(id);
    Apply();
}

void CaptionSettingsPanel::SetDirectComboxIndexChange(int id)
{
    Q_UNUSED(id);
    Apply();
}

void CaptionSettingsPanel::on_pushButton_OnOff_clicked(bool checked)
{
    Q_UNUSED(checked);
    Apply();
}
