/*
 * A frameless QProgressDialog that runs the shared UI set-up and keeps two texts it never shows.
 */
#include "neoprograssdlg.h"

#include "kavui.h"

neoPrograssDlg::neoPrograssDlg(QWidget *parent, QString first, QString second)
    : QProgressDialog(parent, Qt::FramelessWindowHint)
    , m_first(std::move(first))
    , m_second(std::move(second))
{
    KavUi::init();
}
