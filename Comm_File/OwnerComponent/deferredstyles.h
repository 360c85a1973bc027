#ifndef DEFERREDSTYLES_H
#define DEFERREDSTYLES_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

// Style sheets of a widget's parts held back until the widget is first polished (shown or
// measured), then given parents first.
//
// A widget that is moved to another parent restyles every widget under it that has a style
// sheet of its own, polished or not. A panel a host builds in one place and moves into another
// before showing it would be styled twice; with its sheets held back it is styled once, in its
// place, and looks the same.
class DeferredStyles : public QObject
{
public:
    // Watches `anchor` (and is its child); the parts named later lie under it.
    explicit DeferredStyles(QWidget *anchor);

    // Gives `widget` its sheet now once the anchor has been polished, else on the anchor's
    // first polish; a sheet given again before then replaces the one held, in its place.
    // Give parents before their children: a parent's sheet restyles children that have one.
    void Set(QWidget *widget, const QString &sheet);
    // Polishes `widget` again after the sheets are given if it was polished before them (a
    // scroll area shows its content, and so polishes it, as soon as it is given it): Qt gives
    // a sheet to a widget not yet polished without passing it on to its polished children.
    void Repolish(QWidget *widget);
    bool Applied() const { return m_applied; }
    // The sheet `widget` has, or is given at the polish.
    QString Sheet(const QWidget *widget) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Apply();

    struct Pending {
        QPointer<QWidget> widget;
        QString sheet;
    };
    QVector<Pending> m_pending;
    QVector<QPointer<QWidget>> m_repolish;
    bool m_applied = false;
};

#endif // DEFERREDSTYLES_H
