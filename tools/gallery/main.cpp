// Shows the shared widgets side by side on the console's dark background, for looking at
// them (and taking screenshots) while working on their style:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/<dir>/tools/kav_gallery
// or, without a display, `kav_gallery --grab <folder>` writes one PNG per widget.

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "custommsgbox.h"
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
    explicit DemoTitleBar(QWidget *parent) : TitleBar(parent, false)
    {
        auto *menu = new QHBoxLayout;
        const char *names[] = {"PROJECT", "OUTPUT", "LAYER", "INPUT"};
        const char *icons[] = {":/res/Image/logo_icon.png", ":/res/Image/output_icon.png",
                               ":/res/Image/layer_select.png", ":/res/Image/input_icon.png"};
        for (int i = 0; i < 4; ++i) {
            auto *b = new QPushButton(QString::fromLatin1(names[i]), this);
            b->setCheckable(true);
            b->setChecked(i == 2);
            b->setFixedSize(136, 34);
            b->setIcon(QIcon(QString::fromLatin1(icons[i])));
            b->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 11));
            b->setStyleSheet("QPushButton{background:#222528;color:white;border:0px;}"
                             "QPushButton:checked{background:#D37C02;}");
            menu->addWidget(b);
        }
        AddMenuLayout(menu);
        SetTitleName(0, "R9555");
    }
};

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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KavUi::init();
    const QStringList args = app.arguments();
    const int grabAt = args.indexOf("--grab");
    const QString grabDir = grabAt > 0 && grabAt + 1 < args.size() ? args[grabAt + 1] : QString();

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

    if (!grabDir.isEmpty()) {
        QDir().mkpath(grabDir);
        QTimer::singleShot(200, [&] {
            window.grab().save(grabDir + "/shadowwindow_titlebar_sliders.png");
            box.grab().save(grabDir + "/custommsgbox.png");
            longBox.grab().save(grabDir + "/custommsgbox_long.png");
            progress.grab().save(grabDir + "/neoprograssdlg.png");
            app.quit();
        });
    }
    return app.exec();
}
