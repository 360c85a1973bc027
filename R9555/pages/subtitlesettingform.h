#ifndef SUBTITLESETTINGFORM_H
#define SUBTITLESETTINGFORM_H

#include <QString>
#include <QVector>

#include "captionsettingspanel.h"
#include "r9555records.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace Ui {
class SubtitleSettingForm;
}

// The settings panel on the right of the caption page: caption slot, outputs, display area,
// switch, colours and their transparency, font, centring, the picture and its inversion, and
// the scroll direction and speed. It talks to no device: its signals go to the caption page,
// which turns them into requests or uses them to render, and the page hands it every refresh.
class SubtitleSettingForm : public CaptionSettingsPanel
{
    Q_OBJECT
public:
    explicit SubtitleSettingForm(QWidget *parent = nullptr);
    ~SubtitleSettingForm() override;

    // Refreshes: 4/0x10A fills the panel from a stored caption, 8/0x10B shows a text,
    // 8/0x115 shows the still-caption warning and holds the speed. The end of a transfer
    // (4/0x111) is the caption page's: it applies the settings the transfer was sent with.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // The caption's settings as the panel shows them now.
    CaptionSettingInfo Settings() const;
    // Apply: `settings` as request 0x206/0x30C, through SigSendCaptionData.
    void SendCaptionData(const CaptionSettingInfo &settings);

    // Read by the caption page when it sends.
    int OutputMask() const;     // bit n: output n + 1
    bool Invert() const;

signals:
    void SigSendCaptionData(CaptionSettingInfo data);
    void SigClearCaption(int idx);
    // Declared for the page's relay; the panel itself sends no requests.
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_lineEdit_6_editingFinished();
    void OnClickedOutputBtn();
    void on_lineEdit_editingFinished() {}
    void on_lineEdit_2_editingFinished() {}
    void on_lineEdit_3_editingFinished() {}
    void on_lineEdit_4_editingFinished() {}
    void on_pushButton_3_clicked();
    void ClickApplyBtn();

    // The picture check behind the file dialog: a picture that loads, is no larger than a
    // caption and whose width is a multiple of 4 becomes the caption; otherwise a message.
    void ChoosePicture(const QString &path) override;

protected:
    void Apply() override { SendCaptionData(Settings()); }
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void RetranslateCode();

    Ui::SubtitleSettingForm *ui = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVector<QPushButton *> m_captionBtns;
    QVector<QPushButton *> m_outputBtns;
    QLabel *m_captionSetTitle = nullptr;
    QLabel *m_outputTitle = nullptr;
    QLabel *m_areaTitle = nullptr;
    NeoSliderComb *m_frontSlider = nullptr;
    NeoSliderComb *m_bkgSlider = nullptr;
};

#endif // SUBTITLESETTINGFORM_H
