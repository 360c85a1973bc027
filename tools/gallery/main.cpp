// Shows the shared widgets side by side on the console's dark background, for looking at
// them (and taking screenshots) while working on their style:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/<dir>/tools/kav_gallery
// or, without a display, `kav_gallery --grab <folder>` writes one PNG per widget.

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "inputsrccell.h"
#include "inputsrccomponent.h"
#include "canvasscale.h"
#include "logocell.h"
#include "paintcellctrl.h"
#include "presetcell.h"
#include "resizeshowcomponent.h"
#include "kavpalette.h"
#include "kavui.h"
#include "neoprograssdlg.h"
#include "neoslidercomb.h"
#include "shadowwindow.h"
#include "titlebar.h"

namespace {

// A device-style title bar with a few menu buttons, as a plug-in's bar would add.
class DemoTitleBar : public TitleBar
{
public:
    // Builds four checkable menu buttons and hands their layout to the title bar.
    explicit DemoTitleBar(QWidget *parent) : TitleBar(parent, false)
    {
        auto *menu = new QHBoxLayout;
        // names and icons are parallel arrays indexed by the same i, both four long to match the
        // loop bound.
        const char *names[] = {"PROJECT", "OUTPUT", "LAYER", "INPUT"};
        const char *icons[] = {":/res/Image/logo_icon.png", ":/res/Image/output_icon.png",
                               ":/res/Image/layer_select.png", ":/res/Image/input_icon.png"};
        for (int i = 0; i < 4; ++i) {
            auto *b = new QPushButton(QString::fromLatin1(names[i]), this);
            b->setCheckable(true);
            // Only the third button (LAYER) starts checked, so the picture shows both the plain
            // and the accent-coloured checked style.
            b->setChecked(i == 2);
            b->setFixedSize(136, 34);
            b->setIcon(QIcon(QString::fromLatin1(icons[i])));
            b->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 11));
            // %1 becomes the console accent colour as CSS, used only for the checked state.
            b->setStyleSheet(QStringLiteral("QPushButton{background:#222528;color:white;border:0px;}"
                                            "QPushButton:checked{background:%1;}")
                                 .arg(KavPalette::kConsoleAccent.Css()));
            menu->addWidget(b);
        }
        AddMenuLayout(menu);
        SetTitleName(0, "R9555");
    }
};

// Returns a parented box holding the slider variants: styles 0 and 2, a special-text slider and a
// disabled one stacked on the left, and a style-1 slider beside them.
QWidget *sliders(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *l = new QHBoxLayout(box);
    auto *left = new QVBoxLayout;
    for (int style : {0, 2}) {
        auto *s = new NeoSliderComb(box, style);
        s->SetRange(0, 100);
        s->SetLabelText(style == 0 ? "Brightness" : "Contrast");
        s->SetValue(style == 0 ? 65 : 30, false);
        left->addWidget(s);
    }
    // The value sits at the top of its 0–17 range, so the slider is shown at 17 together with its
    // "OFF" special text.
    auto *off = new NeoSliderComb(box, 0);
    off->SetRange(0, 17);
    off->SetSpecialText("OFF", true);
    off->SetLabelText("Level");
    off->SetValue(17, false);
    left->addWidget(off);
    auto *disabled = new NeoSliderComb(box, 0);
    disabled->SetRange(0, 100);
    disabled->SetLabelText("Disabled");
    disabled->SetValue(40, false);
    // Disabled after its value is set, so the disabled look is shown with a partly filled track.
    disabled->SetEnabled(false);
    left->addWidget(disabled);
    left->addStretch();
    l->addLayout(left);
    auto *vertical = new NeoSliderComb(box, 1);
    vertical->SetRange(0, 100);
    vertical->SetValue(70, false);
    l->addWidget(vertical);
    l->addStretch();
    return box;
}

// Tiles, rows, cards and the rectangle editor on one dark page.
QWidget *cellsPage()
{
    // Parentless top-level page; main owns it and deletes it after exec returns.
    auto *page = new QWidget;
    page->setStyleSheet("background:rgb(22,24,27);");
    auto *grid = new QGridLayout(page);
    auto *tiles = new QVBoxLayout;
    // Each row holds a port name, its normal icon and its selected icon.
    const char *ports[][3] = {{"HDMI-1", ":/res/Image/HDMI.png", ":/res/Image/HDMI_Select.png"},
                              {"DP-1", ":/res/Image/DP.png", ":/res/Image/DP_Select.png"},
                              {"SDI-1", ":/res/Image/SDI.png", ":/res/Image/SDI_Select.png"},
                              {"DVI-1", ":/res/Image/DVI.png", ":/res/Image/DVI_Select.png"}};
    for (int i = 0; i < 4; ++i) {
        auto *t = new InputSrcComponent(page);
        t->SetIndex(i);
        t->SetName(ports[i][0]);
        t->SetNormalIcon(ports[i][1]);
        t->SetSelectIcon(ports[i][2]);
        // Trace over i: tile 0 shows 1920x1080 at 60 Hz, tile 1 shows 59.94 Hz and is selected,
        // tile 2 gets width 0, and tile 3 is disabled.
        t->SetSignalInfo(i == 2 ? 0 : 1920, 1080, i == 1 ? 59.94f : 60.0f, false);
        t->SetSelected(i == 1);
        if (i == 3)
            t->SetEnable(false);
        t->setFixedWidth(260);
        tiles->addWidget(t);
    }
    tiles->addStretch();
    // The tiles span grid rows 0–1 in column 0; the rows, presets, logo and editor fill columns
    // 1–2.
    grid->addLayout(tiles, 0, 0, 2, 1);

    auto *rows = new QVBoxLayout;
    // Three rows: row 0 is selected and shows a resolution, row 1 is split, and row 2 leaves
    // sub-cell mode and shows "NO SIGNAL".
    for (int i = 0; i < 3; ++i) {
        auto *r = new InputSrcCell(page);
        r->SetId(i);
        r->SetName(QString("Input %1").arg(i + 1));
        r->SetSignalText(i == 0 ? "1920 X 1080 60Hz" : "NO SIGNAL");
        r->SetRenameText("Camera");
        r->SetSubCellMode(i != 2);
        r->SetSplit(i == 1);
        r->SetSelectState(i == 0, 0);
        r->SetSubCellText(0, "Input 5-R");
        r->SetSignalState(i == 2);
        r->setFixedHeight(56);
        rows->addWidget(r);
    }
    grid->addLayout(rows, 0, 1, 1, 2);

    for (int i = 0; i < 2; ++i) {
        auto *p = new PresetCell(page);
        p->SetIndex(i);
        p->SetSaved(i == 0);
        p->setFixedSize(360, 130);
        // Two preset cards side by side in grid row 1, columns 1 and 2; only the first is marked
        // saved.
        grid->addWidget(p, 1, 1 + i);
    }
    auto *logo = new LogoCell(page);
    logo->SetTitle("Logo 1");
    logo->SetInfoText("320 X 240");
    logo->SetValid(true);
    logo->SetSelected(true);
    logo->setFixedSize(220, 170);
    grid->addWidget(logo, 2, 1);
    auto *editor = new ResizeShowComponent(page);
    editor->setFixedSize(192, 108);
    // The 192x108 widget is one tenth of the 1920x1080 base, and the real rectangle is the centred
    // half-size area.
    editor->SetBaseRealRc(QRect(0, 0, 1920, 1080));
    editor->SetRealRc(QRect(480, 270, 960, 540));
    grid->addWidget(editor, 2, 2);
    return page;
}

// The layer canvas as the layer page shows it: eight 1920 x 1080 outputs in two rows (drawn
// as outlines in layer mode) under four layers, one selected, one with a second text line.
QWidget *canvasPage()
{
    // Parentless scroll area that main owns and deletes; the canvas becomes its child through
    // setWidget.
    auto *scroll = new QScrollArea;
    scroll->setStyleSheet("QScrollArea{border:0px;background-color:#0E0E0F;}");
    auto *canvas = new PaintCellCtrl;
    canvas->SetScale(CanvasScale::FromPercent(CanvasScale::kInitialPercent),
                     CanvasScale::FromPercent(CanvasScale::kInitialPercent));
    canvas->SetMaxLayerNum(8);
    // Geometry is set before setWidget; because the scroll area's widgetResizable is off by
    // default, the canvas keeps its 1100x420 size.
    canvas->setGeometry(0, 0, 1100, 420);
    scroll->setWidget(canvas);
    canvas->SetMaxOutputNum(8);
    // Output i sits at column i%4 and row i/4, so i=5 lands at (1920,1080) and the eight outputs
    // cover 7680x2160.
    for (int i = 0; i < 8; ++i)
        canvas->SetOutputCellInfo(QRect((i % 4) * 1920, (i / 4) * 1080, 1920, 1080), i, true,
                                  false);
    canvas->SetLayerMode();
    // Layer 0 spans the first two outputs, and layer 3 at (5760,1080) matches output 7's rectangle
    // exactly.
    const QRect layers[] = {QRect(0, 0, 3840, 1080), QRect(4200, 300, 1920, 1080),
                            QRect(960, 1400, 2400, 1350), QRect(5760, 1080, 1920, 1080)};
    for (int i = 0; i < 4; ++i)
        canvas->SetLayerCellInfo(layers[i], i, true, i, i, "Layer", i == 1);
    canvas->SetLayerCellInfoText(2, "HDMI-1 1920x1080@60");
    // The four priorities are set first and then applied together by FreshLayerPriority.
    canvas->SetLayerPriority(0, 1);
    canvas->SetLayerPriority(1, 3);
    canvas->SetLayerPriority(2, 2);
    canvas->SetLayerPriority(3, 4);
    canvas->FreshLayerPriority();
    // A drag in progress: layer 4 pulled a few pixels up and left; its top-left corner snaps
    // back onto the corner of output 4 (green mark) and it is selected by the press.
    PicVideoCell *cell = canvas->GetLayerCell(3);
    auto send = [cell](QEvent::Type type, QPoint at, Qt::MouseButton b) {
        // The buttons mask is always LeftButton, so the move event reports the left button held
        // down, as in a drag.
        QMouseEvent e(type, at, cell->mapToGlobal(at), b, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &e);
    };
    // Press, then move 3 px left and 2 px up in the cell's own coordinates, with no release, so
    // the drag stays in progress.
    send(QEvent::MouseButtonPress, QPoint(120, 60), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(117, 58), Qt::NoButton);
    return scroll;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KavUi::init();
    const QStringList args = app.arguments();
    // indexOf gives -1 when the flag is absent, and grabAt > 0 skips the program name; a folder
    // must follow. For example, "kav_gallery --grab out" gives "out", while a trailing "--grab"
    // gives an empty folder and the gallery runs interactively.
    const int grabAt = args.indexOf("--grab");
    const QString grabDir = grabAt > 0 && grabAt + 1 < args.size() ? args[grabAt + 1] : QString();

    // A stack object that takes ownership of the content layout; the title bar and sliders are
    // parented to it.
    ShadowWindow window;
    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    auto *bar = new DemoTitleBar(&window);
    content->addWidget(bar);
    content->addWidget(sliders(&window));
    window.SetContentLayout(content);
    window.resize(1100, 560);
    window.move(20, 20);
    window.show();

    // Parentless message boxes placed to the right of the main window; they are stack objects
    // destroyed when main returns.
    CustomMsgBox box(nullptr, "Tips", "Clear All presets ?",
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    box.move(1150, 40);
    box.show();
    CustomMsgBox longBox(nullptr, "Tips",
                         "The processor did not answer. Check the network cable and the address, "
                         "then search again. 设备没有响应，请检查网络。",
                         QDialogButtonBox::Yes | QDialogButtonBox::No);
    longBox.move(1150, 280);
    longBox.show();

    neoPrograssDlg progress(nullptr, "a", "b");
    progress.setLabelText("Search Machine...");
    progress.setValue(40);
    progress.move(1150, 520);
    progress.show();

    // Heap top-levels with no parent, so they are deleted explicitly after exec.
    QWidget *cells = cellsPage();
    cells->resize(1280, 560);
    cells->move(20, 600);
    cells->show();

    QWidget *canvas = canvasPage();
    canvas->resize(1100, 420);
    canvas->move(440, 40);
    canvas->show();

    if (!grabDir.isEmpty()) {
        QDir().mkpath(grabDir);
        // The 200 ms delay lets every window show and paint before grab(). The lambda captures
        // main's locals by reference, which is valid because exec runs inside main, and app.quit()
        // then ends exec.
        QTimer::singleShot(200, [&] {
            window.grab().save(grabDir + "/shadowwindow_titlebar_sliders.png");
            box.grab().save(grabDir + "/custommsgbox.png");
            longBox.grab().save(grabDir + "/custommsgbox_long.png");
            progress.grab().save(grabDir + "/neoprograssdlg.png");
            cells->grab().save(grabDir + "/cells.png");
            canvas->grab().save(grabDir + "/canvas.png");
            app.quit();
        });
    }
    const int rc = app.exec();
    // Only the parentless heap pages need deleting; window, box, longBox and progress are
    // destroyed at scope exit.
    delete cells;
    delete canvas;
    return rc;
}
