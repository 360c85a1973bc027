#ifndef OUTPUTWNDLISTFORM_H
#define OUTPUTWNDLISTFORM_H

#include <QVector>
#include <QWidget>

class InputSrcComponent;
class QLabel;

namespace Ui {
class OutputWndListForm;
}

// The output page's list: one tile per output, selectable and draggable onto the canvas.
class OutputWndListForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTileCount = 8;

    explicit OutputWndListForm(QWidget *parent = nullptr);
    ~OutputWndListForm() override;

    // 2/0x101 names and shows (or, in the four-output function, hides) tiles; 2/0x102 writes
    // the output timing into every tile.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // The tiles of a function: all eight in function 0, the first four in function 1.
    void SetFunction(int function);

    InputSrcComponent *Tile(int idx) const;

signals:
    void SigSelectOutput(int idx);

public slots:
    void On_SigClickInputSrcEvent(int idx);
    void On_SigClickOutputCell(int idx);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void SelectOnly(int idx);

    Ui::OutputWndListForm *ui;
    QLabel *m_title = nullptr;
    QVector<InputSrcComponent *> m_tiles;
};

#endif // OUTPUTWNDLISTFORM_H
