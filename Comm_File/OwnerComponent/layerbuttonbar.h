#ifndef LAYERBUTTONBAR_H
#define LAYERBUTTONBAR_H

#include <QLabel>
#include <QSize>
#include <QVector>

#include "kavpalette.h"

class QFrame;
class QHBoxLayout;
class QPushButton;

// The numbered layer buttons of a tool bar on their grey bar: one checkable, mutually exclusive
// button per layer (text the layer's number from 1, object name its index from 0, which the
// pages read back as the layer), each followed by a thin separator. The layer pages' tool bars
// and the picture page's selector carry one; the page connects the buttons itself and may add
// widgets after them. No button is checked until the page checks one.
class LayerButtonBar : public QLabel
{
    Q_OBJECT
public:
    struct Look {
        QSize size{297, 28};
        int points = 10;
    };

    LayerButtonBar(QWidget *parent, KavPalette::Family family, int count, const Look &look);

    int Count() const { return m_buttons.size(); }
    // Null for an index without a button.
    QPushButton *Button(int idx) const;
    QFrame *Separator(int idx) const;
    // The layer a clicked button stands for (its object name as a number); -1 for anything
    // that is not one of the bar's buttons.
    int IndexOf(const QObject *button) const;
    // Checks the button of layer `idx` alone; none for an index without a button (no layer
    // selected).
    void Check(int idx);
    // The bar's row, for widgets after the buttons.
    QHBoxLayout *Row() const { return m_row; }

private:
    QHBoxLayout *m_row = nullptr;
    QVector<QPushButton *> m_buttons;
    QVector<QFrame *> m_separators;
};

#endif // LAYERBUTTONBAR_H
