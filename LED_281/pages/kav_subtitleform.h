#ifndef LED_KAV_SUBTITLEFORM_H
#define LED_KAV_SUBTITLEFORM_H

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "captioncanvas.h"
#include "ledplugininfo.h"
#include "ledrecords.h"

class CaptionPreview;
class CaptionTransferRun;
class SubtitleSettingForm;
class TimedProgress;

namespace Ui {
class KAV_SubtitleForm;
}

// The LED SUBTITLE page. The operator types a caption (or picks a picture in the panel); the
// page draws it at the caption size, shows it in a local preview, turns it into a plane of one
// bit per pixel and sends it as one of the caption slots. The progress of a send follows the
// chunks the processor confirms until it confirms the last one (the device side tells them,
// whichever processor is selected); the progress of a slot switch runs on time alone. The
// settings panel on the right holds everything else about the caption.
class KAV_SubtitleForm : public QWidget
{
    Q_OBJECT
public:
    KAV_SubtitleForm(QWidget *parent, const LedCaptionRules &rules);
    ~KAV_SubtitleForm() override;

    // Refresh entry: everything goes to the panel; the caption transfer's news move or end
    // the progress of a send.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // The progress of a slot switch: a hundred ticks of these.
    static constexpr int kSwitchTickMs = 40;

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigFont(QFont font);
    void On_SigColor(QColor color, QColor bkgcolor);
    void On_SigCenter(bool bCenter);
    void On_SigSubtitleWH(int W, int H);
    void On_SigFreshsubtitleId(int id);
    void On_SigSendCaptionData(CaptionInfo data);
    void On_SigImagePath(QString imagePath);
    void on_pushButton_preview_clicked();
    void on_lineEdit_Input_textChanged(QString arg1);
    void updateProgressDialog();
    void on_pushButton_3_clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void RetranslateCode();
    void DrawCaptionImage();
    void SendCaption();
    // Whether a processor is selected (the model answers in place).
    bool DeviceSelected();
    // Tells the device side the transfer is given up: nothing more leaves for it.
    void CancelTransfer();

    Ui::KAV_SubtitleForm *ui = nullptr;
    SubtitleSettingForm *m_settings = nullptr;
    TimedProgress *m_progress = nullptr;
    // From a send until the processor confirms it, the operator cancels it or it is given up.
    CaptionTransferRun *m_run = nullptr;
    CaptionPreview *m_preview = nullptr;

    // Font, colours, size and alignment of the caption, and its drawing.
    CaptionCanvas m_canvas;
    // The last text drawn, or the picture loaded after it.
    QImage m_image;
    // The plane of the last send; the device side keeps its own copy once a send starts.
    QByteArray m_bitPlane;
    // The device side keeps a pointer to it while the chunks go out.
    CaptionTransfer_ST m_transfer;
};

#endif // LED_KAV_SUBTITLEFORM_H
