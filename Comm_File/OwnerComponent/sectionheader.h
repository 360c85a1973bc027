#ifndef SECTIONHEADER_H
#define SECTIONHEADER_H

#include <QLabel>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>

#include <functional>

#include "kavpalette.h"

class QPushButton;

// The header of a collapsible settings section: icon, title and a checkable 16 x 16 toggle on a
// 35-pixel band, lighter while the section is open. Every settings panel stacks a few of these;
// written once so that the band, the pictures and the toggle's check cannot disagree (a
// section shown under a "closed" band, or the other way round). The toggle opens and closes
// the section by itself; a page that names a slot for it connects that slot as well and may
// call SetOpen from it. The title and the toggle keep the object names the page gives, which
// its translations and tests find them by. A QLabel, so pages and tests keep their QLabel*.
class SectionHeader : public QLabel
{
    Q_OBJECT
public:
    struct Look {
        int height = 35;
        QSize icon{16, 16};        // empty: no icon
        int titlePoints = 10;
        QMargins margins{10, 0, 20, 0};
        int spacing = 10;
    };

    SectionHeader(QWidget *parent, const QString &iconPath, const QString &titleName,
                  const QString &toggleName, bool open, const Look &look);
    SectionHeader(QWidget *parent, const QString &iconPath, const QString &titleName,
                  const QString &toggleName, bool open);

    QLabel *Title() const { return m_title; }
    QPushButton *Toggle() const { return m_toggle; }
    bool IsOpen() const { return m_open; }

    // The widgets the section shows while open; they follow the header from now on.
    void SetBody(const QList<QWidget *> &body);
    // A body that costs time to build is left to `make`, called when the section first opens
    // or MakeBody asks for it: it builds and places the widgets and returns them for SetBody.
    void SetBodyMaker(std::function<QList<QWidget *>()> make);
    // Builds the body left to the maker now, if it is not built yet.
    void MakeBody();
    bool BodyMade() const { return !m_make; }

public slots:
    // Opens or closes the section: the toggle's check, the band and the body.
    void SetOpen(bool open);

private:
    QLabel *m_title = nullptr;
    QPushButton *m_toggle = nullptr;
    QList<QWidget *> m_body;
    std::function<QList<QWidget *>()> m_make;
    bool m_open = false;
};

// The title bar on top of a settings panel: icon and title on the dark bar, a dark line at
// its foot. A page's own header within a panel is the same bar on another band, without the
// line.
namespace PanelTitle {

struct Look {
    int height = 38;           // the line included
    int titlePoints = 10;
    int titleWidth = 0;        // 0: as wide as its text
    KavPalette::Tone band = KavPalette::kBar;
    bool footLine = true;
    QSize icon{16, 17};
};

QLabel *Make(QWidget *parent, const QString &iconPath, const QString &titleName,
             const Look &look = Look());

} // namespace PanelTitle

// A title over a group of a section's controls: a 16 x 16 icon (or its empty place) and a
// bold white title, on no band of its own, and optionally one widget at the right end (a
// button that acts on the group). The title label is the caller's, with its object name.
namespace GroupTitle {

QWidget *Make(QWidget *parent, const QString &iconPath, QLabel *title, int height,
              QWidget *trailing = nullptr);

} // namespace GroupTitle

#endif // SECTIONHEADER_H
