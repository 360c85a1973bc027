#ifndef CAPTIONPARTS_H
#define CAPTIONPARTS_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

#include "kavpalette.h"
#include "kavtypes.h"

class NeoSliderComb;
class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QEvent;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The looks of a caption page and its settings panel, in a family's accent. The caption fields
// take the focus in the house blue whatever the family, as the caption line edit does.
namespace CaptionLook {

using KavPalette::Family;

QString Edit();
QString Button(Family family);         // panel buttons; checked ones filled with the accent
QString PageButton(Family family);     // the page's "初始化字幕" and "预览"
QString Radio(Family family);
QString Combo(Family family);
QString SwatchButton(Family family);

} // namespace CaptionLook

// The parts both caption pages and panels are built of.
namespace CaptionParts {

using KavPalette::Family;

// A thin line between a panel's groups.
QFrame *Separator(QWidget *parent);

// A group's title (object name `name`) with its icon (none for an empty path), added to
// `column`, whose layout must already be set on its widget.
QLabel *AddGroupTitle(QBoxLayout *column, const char *name, const char *icon, int height,
                      int points);

// A caption at the left of its field, `labelWidth` wide, the field right after it.
QHBoxLayout *Row(QLabel *label, QWidget *field, int labelWidth);

// Checkable buttons named "0", "1", ... in a box named `name`, `columns` to a row.
struct ButtonGridLook {
    int count = 4;
    int columns = 2;
    QSize size{85, 22};
    bool exclusive = true;
    int spacing = 12;         // between two buttons of a row
};
QWidget *ButtonGrid(QWidget *parent, const char *name, const ButtonGridLook &look, Family family,
                    const QFont &font, QVector<QPushButton *> *buttons);

// A transparency slider (0 to 255, at 255).
struct SliderLook {
    int style = 0;            // NeoSliderComb's: 0 all on one line, 2 the caption above
    int width = 260;
    int labelWidth = 86;
    int sliderWidth = 108;
};
NeoSliderComb *TransparencySlider(QWidget *parent, const QFont &font, const SliderLook &look);

// A header of the caption page: the caption page's icon, the title and the button at its right.
QWidget *PageHeader(QWidget *page, QLabel *title, QPushButton *button, Family family, int height,
                    const QFont &font);

// Shows `image` in `label`, scaled to the label's size (aspect ratio ignored, fast); clears
// the label for a null image.
void ShowScaled(QLabel *label, const QImage &image);

} // namespace CaptionParts

// A preview label whose size is left to its page's layout, showing the caption scaled to it.
// The label's size is read again at every resize: a caption drawn while the page was not yet
// shown was scaled to the made-up size of a label never laid out, and would stay that small.
class CaptionPreview : public QObject
{
    Q_OBJECT
public:
    // Watches `label`, which owns the preview.
    explicit CaptionPreview(QLabel *label);

    void Show(const QImage &image);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QImage m_image;
};

// One of a caption's two colours as its panel shows it: the colour button with its swatch,
// and the transparency slider under it. The colour the page draws with has the alpha 255
// minus the transparency. Invalid until first set.
class CaptionColour
{
public:
    CaptionColour(QPushButton *button, NeoSliderComb *slider, KavPalette::Family family);

    QColor Colour() const { return m_colour; }
    // The transparency on the slider, 0 (opaque) to 255.
    BYTE Transparency() const;
    // Red, green and blue; 0 while the colour is not set.
    BYTE Red() const;
    BYTE Green() const;
    BYTE Blue() const;

    // The colour dialog, from the current colour (`start` while there is none); false when
    // it was cancelled, which changes nothing.
    bool Choose(const QColor &start);
    // The operator moved the slider.
    void OnTransparency(float value);
    // A device's colour and transparency; the slider is set without reporting it.
    void Show(BYTE red, BYTE green, BYTE blue, BYTE transparency);
    // The defaults: `colour`, opaque, the slider at 0 without reporting it.
    void Restore(const QColor &colour);

private:
    void ShowSwatch();

    QLabel *m_swatch = nullptr;
    NeoSliderComb *m_slider = nullptr;
    QColor m_colour;
};

// The texts both caption pages and panels show, translated in the pages' own contexts.
namespace CaptionTexts {

// The page.
QString InputHeader();     // "字幕输入"
QString PreviewHeader();   // "本地预览"
QString Welcome();         // the defaults' caption
QString Sending();         // the progress of a send
QString NotConfirmed();    // a send the processor did not take whole
QString NoSize();          // a caption without pixels
QString PageUnreadable();  // a picture the page could not read

// The panel.
QString Slot(int n);       // the button of caption slot n (from 0)
QString Speed(int n);      // scroll speed n: 0 still
QString Direction(int n);  // 0 left, 1 right
QString Transparency();
QString SettingsHeader();
QString AreaHeader();
QString Centre();
QString OpenFile();
QString PictureFilter();
QString PanelUnreadable();
QString TooLarge(const QSize &max);

// The number of scroll directions.
constexpr int kDirections = 2;

// The panel's texts set by code, after a language change as at construction.
struct PanelWidgets {
    QVector<QPushButton *> slotButtons;
    QLabel *settingsHeader = nullptr;
    QLabel *areaHeader = nullptr;
    QAbstractButton *centre = nullptr;
    QList<NeoSliderComb *> transparencies;
    QComboBox *speed = nullptr;        // still and speeds 1 to count - 1
    QComboBox *direction = nullptr;
};
void Retranslate(const PanelWidgets &widgets);
// Gives the combo boxes their items: still and `speeds` speeds; left and right.
void FillScrollItems(QComboBox *speed, int speeds, QComboBox *direction);

} // namespace CaptionTexts

// A picture chosen as a caption.
namespace CaptionPicture {

enum class Result { Ok, TooLarge, Unreadable };

// Reads the picture at `path` when it is no larger than `max`: the header first, so a picture
// too large is never decoded. Whatever its file stores (24 bits, a palette, one bit), the
// picture comes back in the one 32-bit format the bit plane reads.
Result Load(const QString &path, const QSize &max, QImage *picture);

} // namespace CaptionPicture

#endif // CAPTIONPARTS_H
