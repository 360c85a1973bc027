#ifndef CAPTIONSETTINGSPANEL_H
#define CAPTIONSETTINGSPANEL_H

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

#include "captioncanvas.h"
#include "kavpalette.h"
#include "kavtypes.h"

class CaptionColour;
class NeoSliderComb;
class QComboBox;
class QImage;
class QLineEdit;
class QPushButton;

// What the caption settings panels of every device family have in common: the caption slot
// buttons, the font, the two colours with their transparency, centring, the caption's width,
// the switch and the scroll combo boxes, each reported to the caption page or applied as the
// operator changes it, and the defaults of the page's "初始化字幕" button. A family's panel
// lays out its form, binds its widgets here and says what applying means for its processors.
//
// Nothing here runs for a refresh: a panel shows the processor's values with the widgets'
// signals blocked, so showing them is never taken for the operator's change.
class CaptionSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    CaptionSettingsPanel(QWidget *parent, KavPalette::Family family, const QString &fontFamily);
    ~CaptionSettingsPanel() override;

    // The first checked caption slot button, 0 when none is.
    int CaptionSlot() const;
    // Connects the signals above to `page`'s slots named after them with "On_" in front.
    template <class Page>
    void ConnectTo(Page *page)
    {
        connect(this, &CaptionSettingsPanel::SigFont, page, &Page::On_SigFont);
        connect(this, &CaptionSettingsPanel::SigColor, page, &Page::On_SigColor);
        connect(this, &CaptionSettingsPanel::SigCenter, page, &Page::On_SigCenter);
        connect(this, &CaptionSettingsPanel::SigSubtitleWH, page, &Page::On_SigSubtitleWH);
        connect(this, &CaptionSettingsPanel::SigFreshsubtitleId, page, &Page::On_SigFreshsubtitleId);
        connect(this, &CaptionSettingsPanel::SigImagePath, page, &Page::On_SigImagePath);
    }
    // The defaults: switch on, the family's default font, the area and the caption at the
    // default size (no taller than the panel takes), yellow on black, opaque. Applies nothing.
    void RestoreDefaults();

signals:
    void SigFont(QFont font);
    void SigColor(QColor color, QColor bkgcolor);
    void SigCenter(bool bchecked);
    void SigSubtitleWH(int W, int H);
    void SigFreshsubtitleId(int id);
    void SigImagePath(QString imagePath);

public slots:
    void on_pushButton_clicked();
    void OnClickedfrontBtn();
    void OnClickedBKGBtn();
    void On_toggled(bool bcheck);
    void on_pushButton_2_clicked();
    void On_frontSliderValueChanged(float Value);
    void On_bkgSliderValueChanged(float Value);
    void on_lineEdit_5_editingFinished();
    void OnClickedsubtitleBtn();
    void SetSpeedComboxIndexChange(int id);
    void SetDirectComboxIndexChange(int id);
    void on_pushButton_OnOff_clicked(bool checked);

    // The picture check behind the file dialog.
    virtual void ChoosePicture(const QString &path) = 0;

protected:
    // The family's widgets, bound once its form is laid out.
    struct Parts {
        CaptionDefaults::Fields fields;
        QVector<QPushButton *> slotButtons;
        QPushButton *onOff = nullptr;
        QPushButton *frontButton = nullptr;
        NeoSliderComb *frontSlider = nullptr;
        QPushButton *backButton = nullptr;
        NeoSliderComb *backSlider = nullptr;
        QComboBox *speed = nullptr;
        QComboBox *direction = nullptr;
        QSize maxCaption;     // the largest caption W x H the fields take
    };
    void Bind(const Parts &parts);
    // Binds a family's form: its fields, switch, colour buttons and combo boxes carry the names
    // every caption panel's form gives them; the slot buttons and sliders are made in code.
    // Gives every widget under `root` the panel's font first (the sliders keep their own).
    template <class Form>
    void BindForm(Form *form, QWidget *root, const QFont &font, const QVector<QPushButton *> &slotButtons,
                  NeoSliderComb *frontSlider, NeoSliderComb *backSlider, const QSize &maxCaption)
    {
        SetFontBelow(root, font);
        Parts parts;
        parts.fields = {form->lineEdit,   form->lineEdit_2, form->lineEdit_3,
                        form->lineEdit_4, form->lineEdit_5, form->lineEdit_6};
        parts.slotButtons = slotButtons;
        parts.onOff = form->pushButton_OnOff;
        parts.frontButton = form->pushButton_front;
        parts.frontSlider = frontSlider;
        parts.backButton = form->pushButton_bkg;
        parts.backSlider = backSlider;
        parts.speed = form->comboBox_speed;
        parts.direction = form->comboBox_direct;
        parts.maxCaption = maxCaption;
        Bind(parts);
    }

    // Sends the panel's settings as the family's processors take them.
    virtual void Apply() = 0;

    CaptionColour &Front() const { return *m_front; }
    CaptionColour &Back() const { return *m_back; }
    // The caption's width W and height H as the fields hold them, within what they take.
    int CaptionWidth() const;
    int CaptionHeight() const;
    // A processor's colours and their transparencies, shown without being applied, and told to
    // the page.
    void ShowColours(BYTE fgR, BYTE fgG, BYTE fgB, BYTE fgTransparency, BYTE bgR, BYTE bgG,
                     BYTE bgB, BYTE bgTransparency);
    void ShowTips(const QString &text);
    // The picture at `path` when it loads and fits a caption; otherwise the operator is told
    // why and false comes back.
    bool LoadPicture(const QString &path, QImage *picture);
    // A processor's value in `edit` when it lies within 0 to `max`; otherwise the edit keeps
    // what it shows. A field being typed in takes it once the edit ends (EditCommit::Show).
    static void ShowNumber(QLineEdit *edit, qint64 value, int max);

private:
    static void SetFontBelow(QWidget *root, const QFont &font);
    void TellColours();

    KavPalette::Family m_family;
    QString m_fontFamily;
    Parts m_parts;
    std::unique_ptr<CaptionColour> m_front;
    std::unique_ptr<CaptionColour> m_back;
    QFont m_font;
};

#endif // CAPTIONSETTINGSPANEL_H
