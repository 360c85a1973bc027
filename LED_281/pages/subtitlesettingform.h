#ifndef LED_SUBTITLESETTINGFORM_H
#define LED_SUBTITLESETTINGFORM_H

#include <QString>
#include <QVector>

#include "captionsettingspanel.h"
#include "ledplugininfo.h"
#include "ledrecords.h"

class QLabel;
class QPushButton;

namespace Ui {
class SubtitleSettingForm;
}

// The settings panel on the right of the LED caption page: the caption slot, the display area
// on the output, the caption's size, its switch, colours and their transparency, font,
// centring, the picture, and the scroll direction and speed. It talks to no device: its
// signals go to the caption page, which turns them into requests or draws with them, and the
// page hands it every caption refresh. The operator's changes are applied at once once the
// sizes are checked; a refresh only shows what the processor holds, with the widgets' signals
// blocked.
class SubtitleSettingForm : public CaptionSettingsPanel
{
    Q_OBJECT
public:
    SubtitleSettingForm(QWidget *parent, const LedCaptionRules &rules);
    ~SubtitleSettingForm() override;

    // Refresh entry: (4, 5) moves the slot selection and, for the slot shown, fills the panel;
    // a record with a slot, speed or direction the form has no place for is ignored.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Apply: the panel's settings through SigSendCaptionData once W, H, Width and Height are
    // all set (Height kept within H); otherwise a message. True when they were sent.
    bool SendCaptionData();

    // The widest caption image the wire carries.
    static constexpr int kMaxWidth = 65535;
    // The family of the defaults' font.
    static const QString kFontFamily;

signals:
    void SigSendCaptionData(CaptionInfo data);

public slots:
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_6_editingFinished();

    // The picture check behind the file dialog: a picture that loads, fits a caption and whose
    // width is a multiple of 4 becomes the caption, and is applied; otherwise a message.
    void ChoosePicture(const QString &path) override;

protected:
    void Apply() override { SendCaptionData(); }
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void RetranslateCode();
    void ShowCaption(const CaptionInfo &info);

    Ui::SubtitleSettingForm *ui = nullptr;
    LedCaptionRules m_rules;
    QVector<QPushButton *> m_captionBtns;
    QLabel *m_captionSetTitle = nullptr;
    QLabel *m_areaTitle = nullptr;
    NeoSliderComb *m_frontSlider = nullptr;
    NeoSliderComb *m_bkgSlider = nullptr;
};

#endif // LED_SUBTITLESETTINGFORM_H
