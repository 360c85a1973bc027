/*
 * A fixed table pairs each connection point number with the SIGNAL()/SLOT() text that the model
 * and the view model give for it. The two lookups search that table and return one column each. A
 * null cell means that side gives no text for the point. A number missing from the table gets null
 * from both lookups. Each text begins with the code digit that Qt's SIGNAL and SLOT macros
 * prepend: 2 for a signal and 1 for a slot. This lets a caller pass the text where such a macro's
 * result is expected.
 */
#include "ledpoints.h"

namespace {

// One table row: a point number and the text each side gives for it.
struct PointText {
    // Unique across the table, so the first match in Find is the only one.
    unsigned int point;
    // Model side's text, or null where the model gives none for this point.
    const char *model;
    // View model side's text, or null where the view model gives none for this point.
    const char *viewModel;
};

// Points 2, 8 to 11 and every point above 40 are in neither column.
const PointText kPoints[] = {
    {0, "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )",
     "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )"},
    {1, "2SigSendCmd(QString,WORD ,BYTE* )", "2SigSendCmd(QString ,WORD ,BYTE* )"},
    {3, nullptr, "1On_sigHideChecked(bool)"},
    {4, nullptr, "2sigHideChecked(bool)"},
    {5, "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )", nullptr},
    {6, "1On_SigMachineNamed(QString ,QString )", nullptr},
    {7, nullptr, "1On_SigMachineData(QString ,DWORD ,BYTE* )"},
    {12, nullptr, "1On_SigUIRefreshRequstCmdEnd(QString )"},
    {13, nullptr, "1On_sigLanguageChange(LANGUAGE_TYPE)"},
    {14, nullptr, "2sigLanguageChange(LANGUAGE_TYPE)"},
    {15, "2SigSelectPlugin(unsigned int ,unsigned int )", nullptr},
    {16, "1On_SigSelectMachine(QString )", nullptr},
    {17, "2SigFreshViewData(unsigned int ,unsigned int ,void* )",
     "2SigFreshViewData(unsigned int ,unsigned int ,void* )"},
    {18, "2SigMachineDataFresh(WORD,QString)", nullptr},
    {19,
     "2SigFreshLayerS(unsigned int ,unsigned int ,bool ,unsigned int ,unsigned int , unsigned int ,"
     "unsigned int ,bool ,unsigned int ,unsigned int , unsigned int ,unsigned int ,unsigned int ,"
     "unsigned int,QString )",
     "2SigFreshLayer(unsigned int ,unsigned int ,bool ,unsigned int ,unsigned int ,unsigned int ,"
     "unsigned int ,bool ,unsigned int ,unsigned int , unsigned int ,unsigned int ,unsigned int ,"
     "unsigned int,QString )"},
    {20, "2SigFreshInput(unsigned int ,unsigned int ,unsigned int ,unsigned int,QString)",
     "2SigFreshInput(unsigned int ,unsigned int ,unsigned int ,unsigned int,QString )"},
    {21, "2SigFreshOutput(unsigned int ,unsigned int )", "2SigFreshOutput(unsigned int ,unsigned int )"},
    {22,
     "2SigLayerPicColor(unsigned int ,bool ,unsigned int , unsigned int ,unsigned int ,unsigned int , "
     "unsigned int ,unsigned int ,unsigned int , unsigned int ,unsigned int , unsigned int ,"
     "unsigned int ,unsigned int , unsigned int ,unsigned int )",
     "2SigLayerPicColor(unsigned int ,bool ,unsigned int , unsigned int ,unsigned int ,unsigned int , "
     "unsigned int ,unsigned int ,unsigned int , unsigned int ,unsigned int , unsigned int ,"
     "unsigned int ,unsigned int , unsigned int ,unsigned int )"},
    {23,
     "2SigInputEdid(unsigned int ,unsigned int ,unsigned int ,unsigned int ,unsigned int ,unsigned int )",
     "2SigInputEdid(unsigned int ,unsigned int ,unsigned int ,unsigned int , unsigned int ,unsigned int )"},
    {24, "2SigPresetInfo(bool* )", "2SigPresetInfo(bool* )"},
    {25, "2SigSelectMachineTitle(QString)", "2SigSelectMachineTitle(QString)"},
    {26, "2SigSelectMachineUI(unsigned int)", "2SigSelectMachineUI(unsigned int)"},
    {27, "1On_SigSearchMachine()", nullptr},
    {28, "1On_SigFreshUI(unsigned int ,unsigned int ,void* )",
     "1On_SigFreshUI(unsigned int ,unsigned int ,void* )"},
    {29, nullptr, "1On_SigCmdDiscarded(QString ,DWORD ,BYTE* )"},
    {30, "1On_SigFreshInputSrcUI(unsigned int)", "1On_SigFreshInputSrcUI(unsigned int )"},
    {31, "1On_SigChangeLayerPos(int , QRect , bool )", "1On_SigChangeLayerPos(int , QRect , bool )"},
    {32, "1On_SigOnOffLayer(int , bool )", "1On_SigOnOffLayer(int , bool )"},
    {33, "1On_SigChangeLayerZoom(int ,QRect ,unsigned int , unsigned int ,bool )",
     "1On_SigChangeLayerZoom(int ,QRect ,unsigned int , unsigned int ,bool )"},
    {34, "1On_SigLayerZoomOnOff(int ,bool )", "1On_SigLayerZoomOnOff(int ,bool )"},
    {35, "1On_SigChangeLayerInputSrc(int ,unsigned int )", "1On_SigChangeLayerInputSrc(int ,unsigned int )"},
    {36,
     "1On_SigChangeLayerPicColor(unsigned int ,unsigned int ,unsigned int , unsigned int ,"
     "unsigned int ,unsigned int , unsigned int ,unsigned int )",
     "1On_SigChangeLayerPicColor(unsigned int ,unsigned int ,unsigned int , unsigned int ,"
     "unsigned int ,unsigned int , unsigned int ,unsigned int )"},
    {37, nullptr, "1On_SigCmdAcknowledged(QString ,DWORD ,BYTE* )"},
    {38,
     "1On_SigChangeInputEdid(unsigned int ,unsigned int ,unsigned int ,unsigned int ,unsigned int ,"
     "unsigned int )",
     "1On_SigChangeInputEdid(unsigned int ,unsigned int ,unsigned int ,unsigned int ,unsigned int ,"
     "unsigned int )"},
    {39, "1On_SigSaveLoadPreset(int ,int )", "1On_SigSaveLoadPreset(int ,int )"},
    {40, "1On_SigCalInputEdid(unsigned int ,unsigned int ,unsigned int )",
     "1On_SigCalInputEdid(unsigned int ,unsigned int ,unsigned int )"},
};

// Linear search over the whole table. It does not rely on the rows being ascending. The returned
// pointer addresses static storage, so it stays valid for the program's life.
const PointText *Find(unsigned int point)
{
    // Visits every row in order until a match. The cost grows with the table, which is small.
    for (const PointText &p : kPoints) {
        if (p.point == point)
            return &p;
    }
    // Unlisted points such as 2, 9 or 41 end here. Both public lookups then return null.
    return nullptr;
}

} // namespace

// Point 5 gives the model's slot text, while point 3 gives null because only the view model owns
// it. A point missing from the table also gives null.
const char *LedPoints::ModelSignature(unsigned int point)
{
    const PointText *p = Find(point);
    // Null covers both an unlisted point and a row whose model column is empty.
    return p ? p->model : nullptr;
}

// Point 7 gives the view model's slot text, while point 5 gives null because only the model owns
// it.
const char *LedPoints::ViewModelSignature(unsigned int point)
{
    const PointText *p = Find(point);
    // Null covers both an unlisted point and a row whose view model column is empty.
    return p ? p->viewModel : nullptr;
}
