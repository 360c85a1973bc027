#ifndef LOGOCELL_H
#define LOGOCELL_H

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The card of one logo slot: title with a validity lamp, an information line and the buttons
// Save, Load, Display and Clear. Every button leaves as SigLogoOperate(logo id, operation),
// operation 0 Save, 1 Load, 2 Display, 3 Clear.
class LogoCell : public QWidget
{
    Q_OBJECT
public:
    explicit LogoCell(QWidget *parent = nullptr);
    ~LogoCell() override;

    void SetValid(bool bValid);
    void SetBtnEnabled(bool bEnabled, int index);
    void SetSelected(bool bSelected);
    void SetTitle(QString text);
    void SetInfoText(QString text);
    // The id reported with every operation (0 until set).
    void SetLogoId(int id) { m_logoId = id; }

    // Read-only views.
    int LogoId() const { return m_logoId; }
    bool IsValid() const { return m_valid; }
    bool IsSelected() const { return m_selected; }
    QPushButton *OperationButton(int operation) const;
    QPushButton *Lamp() const { return m_lamp; }
    QFrame *Card() const { return m_card; }

signals:
    void SigLogoOperate(int logoid, int OpOption);

public slots:
    void clickLogoOpBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QFrame *m_card = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_info = nullptr;
    QPushButton *m_buttons[4] = {};
    QPushButton *m_lamp = nullptr;
    bool m_valid = false;
    int m_logoId = 0;
    bool m_selected = false;
};

#endif // LOGOCELL_H
