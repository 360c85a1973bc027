#ifndef SUBTITLESETTINGFORM_H
#define SUBTITLESETTINGFORM_H

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "r9555records.h"

class NeoSliderComb;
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
class SubtitleSettingForm : public QWidget
{
    Q_OBJECT
public:
    explicit SubtitleSettingForm(QWidget *parent = nullptr);
    ~SubtitleSettingForm() override;

    // Refreshes: 4/0x10A fills the panel from a stored caption, 8/0x10B shows a text,
    // 8/0x115 shows the still-caption warning and holds the speed, 4/0x111 applies.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Apply: the panel's settings as request 0x206/0x30C, through SigSendCaptionData.
    void SendCaptionData();
    // The defaults of the caption page's "初始化字幕" button; applies nothing.
    void RestoreDefaults();

    // Read by the caption page when it sends.
    int OutputMask() const;     // bit n: output n + 1
    int CaptionSlot() const;    // the first checked caption button, 0 when none
    bool Invert() const;

signals:
    void SigFont(QFont font);
    void SigColor(QColor color, QColor bkgcolor);
    void SigCenter(bool bchecked);
    void SigSubtitleWH(int W, int H);
    void SigFreshsubtitleId(int id);
    void SigSendCaptionData(CaptionSettingInfo data);
    void SigClearCaption(int idx);
    void SigImagePath(QString imagePath);
    // Declared for the page's relay; the panel itself sends no requests.
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_pushButton_clicked();
    void OnClickedfrontBtn();
    void OnClickedBKGBtn();
    void On_toggled(bool bcheck);
    void on_pushButton_2_clicked();
    void On_frontSliderValueChanged(float Value);
    void On_bkgSliderValueChanged(float Value);
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void OnClickedsubtitleBtn();
    void OnClickedOutputBtn();
    void on_lineEdit_editingFinished() {}
    void on_lineEdit_2_editingFinished() {}
    void on_lineEdit_3_editingFinished() {}
    void on_lineEdit_4_editingFinished() {}
    void SetSpeedComboxIndexChange(int id);
    void SetDirectComboxIndexChange(int id);
    void on_pushButton_OnOff_clicked(bool checked);
    void on_pushButton_3_clicked();
    void ClickApplyBtn();

    // The picture check behind the file dialog: a picture that loads, is no larger than a
    // caption and whose width is a multiple of 4 becomes the caption; otherwise a message.
    void ChoosePicture(const QString &path);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void RetranslateCode();
    void ShowColours();
    void ShowTips(const QString &text);

    Ui::SubtitleSettingForm *ui = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_captionBtns[4] = {};
    QPushButton *m_outputBtns[4] = {};
    QLabel *m_captionSetTitle = nullptr;
    QLabel *m_outputTitle = nullptr;
    QLabel *m_areaTitle = nullptr;
    QLabel *m_frontSwatch = nullptr;
    QLabel *m_bkgSwatch = nullptr;
    NeoSliderComb *m_frontSlider = nullptr;
    NeoSliderComb *m_bkgSlider = nullptr;

    QColor m_color;
    QColor m_bkgColor;
    QFont m_font;
    bool m_speedGuard = false;
    bool m_directGuard = false;
};

#endif // SUBTITLESETTINGFORM_H
