#ifndef NEOPROGRASSDLG_H
#define NEOPROGRASSDLG_H

#include <QProgressDialog>
#include <QString>

// A frameless progress dialog. The two texts are kept for the caller; the dialog shows
// neither of them.
class neoPrograssDlg : public QProgressDialog
{
    Q_OBJECT
public:
    neoPrograssDlg(QWidget *parent, QString first, QString second);

    QString FirstText() const { return m_first; }
    QString SecondText() const { return m_second; }

private:
    QString m_first;
    QString m_second;
};

#endif // NEOPROGRASSDLG_H
