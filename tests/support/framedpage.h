#ifndef KAVTEST_FRAMEDPAGE_H
#define KAVTEST_FRAMEDPAGE_H

// A page as the console shows it: in the framed window (ShadowWindow), under a title bar, the
// window at a place of its own. The page is lent: it goes back to no parent when this goes, so
// a page that is a rig's member is not deleted twice. For programs that link the widget kit.

#include <QPoint>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "shadowwindow.h"
#include "titlebar.h"
#include "widgetevents.h"

namespace kavtest {

class FramedPage
{
public:
    explicit FramedPage(QWidget *page)
        : m_page(page)
    {
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        bar = new TitleBar(window.GetContentWidget(), false);
        column->addWidget(bar);
        column->addWidget(page);
        window.SetContentLayout(column);
        window.resize(1400, 900);
        window.move(100, 100);
        window.show();
    }
    ~FramedPage()
    {
        if (m_page)
            m_page->setParent(nullptr);
    }
    FramedPage(const FramedPage &) = delete;
    FramedPage &operator=(const FramedPage &) = delete;

    // Whether a press at `at` of `widget` lands on it, nothing of the window's over it.
    bool lands(QWidget *widget, QPoint at)
    {
        return window.childAt(widget->mapTo(&window, at)) == widget;
    }
    // Where the window is after the operator pressed `from` at `at`, moved the pointer by `by`
    // and let go.
    QPoint afterDrag(QWidget *from, QPoint at, QPoint by)
    {
        dragThroughWindow(&window, from, at, by);
        return window.pos();
    }

    ShadowWindow window;
    TitleBar *bar = nullptr;

private:
    QPointer<QWidget> m_page;
};

} // namespace kavtest

#endif // KAVTEST_FRAMEDPAGE_H
