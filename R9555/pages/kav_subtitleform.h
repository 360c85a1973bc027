#ifndef KAV_SUBTITLEFORM_H
#define KAV_SUBTITLEFORM_H

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "captioncanvas.h"
#include "r9555records.h"

class CaptionTransferRun;
class QLabel;
class QScrollArea;
class SubtitleSettingForm;
class TimedProgress;

namespace Ui {
class KAV_SubtitleForm;
}

// The caption page (menu SUBTITLE). The operator types a caption or picks a picture; the
// page renders it at the caption size, shows it in a local preview, turns it into a plane
// of one bit per pixel and sends it to the processor as one of four captions, with a
// progress dialog that follows the blocks the processor confirms until it confirms the last
// one. The settings panel on the right holds everything else about the caption.
class KAV_SubtitleForm : public QWidget
{
    Q_OBJECT
public:
    explicit KAV_SubtitleForm(QWidget *parent);
    ~KAV_SubtitleForm() override;

    // Refresh entry for Types 4 and 8: the panel takes each first; 4/0x118 moves the progress
    // of the transfer the page waits for, 4/0x111 ends it, 4/0x119 gives it up.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigFont(QFont font);
    void On_SigColor(QColor color, QColor bkgcolor);
    void On_SigCenter(bool bCenter);
    void On_SigSubtitleWH(int W, int H);
    void On_SigFreshsubtitleId(int id);
    void On_SigSendCaptionData(CaptionSettingInfo data);
    void On_SigClearCaption(int idx);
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
    void ShowPreview();
    void SizePreview();
    void SendCaption();
    // The processor at `ip` took the last block.
    void OnTransferDone(const QString &ip);
    // Tells the device side the transfer is given up: nothing more leaves for it.
    void CancelTransfer();
    void RestyleInput();
    void ShowTips(const QString &text);

    Ui::KAV_SubtitleForm *ui = nullptr;
    SubtitleSettingForm *m_settings = nullptr;
    QLabel *m_previewLabel = nullptr;
    QScrollArea *m_previewArea = nullptr;
    QWidget *m_previewInner = nullptr;

    // Font, colours, size and alignment of the caption, and its drawing.
    CaptionCanvas m_canvas;
    QImage m_image;
    bool m_imageMode = false;
    bool m_invert = false;

    // The bit plane of the last send; the device side keeps its own copy once a send starts.
    QByteArray m_bitPlane;
    // The device side advances its offset until the processor confirms the last block.
    CaptionTransfer m_transfer;
    // The settings the caption is sent with; they follow the transfer's end to its processor.
    CaptionSettingInfo m_transferSettings;

    TimedProgress *m_progress = nullptr;
    // From a send until the processor confirms it, the operator cancels it or it is given up.
    CaptionTransferRun *m_run = nullptr;
};

#endif // KAV_SUBTITLEFORM_H
