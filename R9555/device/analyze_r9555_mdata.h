#ifndef ANALYZE_R9555_MDATA_H
#define ANALYZE_R9555_MDATA_H

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <array>
#include <memory>

#include "analyzemachinedata.h"
#include "filetexts.h"
#include "r9555commands.h"
#include "r9555records.h"
#include "toldrefreshes.h"

// The R9555's request builder (FreshUI) and reply parser (SetAnalyzeMachineData): the only
// code that writes a processor's state block. Everything runs in the main thread; a request
// answers with its refreshes before FreshUI returns.
//
// Its work is spread over several sources by subject:
//   analyze_r9555_lookup.cpp   construction, lookups, the overlap check, emit helpers
//   analyze_r9555_request.cpp  FreshUI and the page requests of layers, inputs, outputs,
//                              captions and settings
//   analyze_r9555_timing.cpp   custom timing and EDID corrections (0x204, 0x205, 0x20B)
//   analyze_r9555_reply.cpp    replies and the caption transfer
//   analyze_r9555_files.cpp    presets, projects, the device load and the full refresh
class Analyze_R9555_MData : public AnalyzeMachineData
{
    Q_OBJECT
public:
    // How long a device load waits after the resolution before it sends the rest.
    static constexpr int kDefaultLoadWaitMs = 6000;

    Analyze_R9555_MData(const QString &ip, R9555_MData_ST *state, QObject *parent = nullptr);
    ~Analyze_R9555_MData() override;

    void SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int len, QString ip) override;
    void FreshUI(unsigned int Type, unsigned int subType, void *Data) override;
    // A caption block the link gave up ends its transfer: 4/0x119 tells the page.
    void CommandDiscarded(unsigned short cmd, const BYTE *params) override;

    // Lookups. Port codes 0 to 11, input indexes 0 to 5, layers 0 to 7.
    // The first input carrying the port code; 0 when none does.
    int GetInputIndex(int portCode) const;
    static QString GetPortName(int portCode);
    static QString GetPortIcon(int portCode, bool selected);
    // The port name of the input layer 0 to 7 of the current function shows; empty outside
    // the two functions with layers. The LAYER page titles the layer with it.
    QString GetLayerInputName(int layer) const;
    // Whether the layer may not take the rectangle: see the class comment of the overlap rule
    // in analyze_r9555_lookup.cpp.
    bool CheckLayerConflict(int layerId, const QRect &rc) const;
    // Whether layer `layerId` may show window `rc`: on the current function's canvas
    // (R9555Canvas::Fits) and past the overlap check.
    bool TakesWindow(int layerId, const QRect &rc) const;

    // Sends a whole configuration to the processor (switching its function first when
    // `changed`). The block is copied at once; the rest of the load runs after the wait and
    // ends with the inquiry 0x8082, whose answer refreshes the state and the pages.
    void DownloadConfig(const R9555_MData_ST &block, bool changed);
    // Tells every page about every part of the live state block.
    void RefreshAllViews(const R9555_MData_ST &block);
    // Tells the pages again the state they were told, the last refresh of each kind in the
    // order told: a page built late catches up with one built at start, whatever the state
    // block holds since (a file read into it and shown in part). Nothing goes to the processor.
    // The project is the console's: the project page names the current one again (13/0x113)
    // before the project information is told, which, kept while another processor was
    // selected, names none.
    void ReplayState() override;
    // True from the start of a device load until its last command is sent.
    bool IsLoading() const;
    // Test seam: the wait of every later device load.
    void SetLoadWaitMs(int ms) { m_loadWaitMs = ms; }

    // Where its commands go and the name its refreshes carry: the processor's address, or its
    // MAC text while it is at none (ProcessorDestination).
    QString ip() const { return m_ip; }
    // The record's destination changes when the processor is found again under another
    // address, or loses its own.
    void SetIp(const QString &ip) { m_ip = ip; }
    R9555_MData_ST *state() const { return m_state; }

signals:
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data, QString ipAddr);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    // Declared for the framework's connection table; never emitted.
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

private:
    // Emit helpers: every command and refresh leaves through these.
    void Send(WORD cmd, R9555Cmd::Params params);
    void SendLong(WORD cmd, R9555Cmd::LongPayload &payload);
    void Fresh(unsigned int Type, unsigned int subType, void *Data) override;
    // Keeps a copy of a refresh that tells the pages state, for the replay.
    void KeepTold(ToldRefreshes &t, unsigned int Type, unsigned int subType,
                  const void *Data) override;
    // The rule on changes: how each command counts, the inquiry, a device load's later commands.
    CommandKind KindOf(unsigned short cmd) const override;
    void Inquire() override;
    bool SendsLater() const override;

    // The current function, CurrentFpgaFuncPos.
    int Function() const;
    // Builds a layer's refresh record from a stored layer.
    LayerInfo MakeLayerInfo(int layerId, const LayerWindow_ST &layer) const;
    // The layers, outputs, resolution and timing of function f; null for another f.
    LayerWindow_ST *LayersOf(R9555_MData_ST &block, int f) const;
    OutputArea_Mosaic_ST *OutputsOf(R9555_MData_ST &block, int f) const;
    int *ResolutionOf(R9555_MData_ST &block, int f) const;
    OutputTiming_ST *TimingOf(R9555_MData_ST &block, int f) const;

    // analyze_r9555_request.cpp
    void OnLayerRequest(unsigned int subType, void *Data);
    void OnInputRequest(unsigned int subType, void *Data);
    void OnOutputRequest(unsigned int subType, void *Data);
    void OnCaptionRequest(unsigned int subType, void *Data);
    void OnSettingRequest(unsigned int Type, void *Data);
    void ApplyLayout(int mode);
    void SetResolution(OutputResoInfo &record);
    // Sends 0x803 for one output and logs what was sent; every 0x803 leaves through here.
    void SendOutputArea(int function, int outputId, const OutputArea_Mosaic_ST &area);

    // analyze_r9555_timing.cpp
    void OnTimingRequest(unsigned int Type, unsigned int subType, void *Data);

    // analyze_r9555_reply.cpp: one handler per reply. Each checks the function and index
    // bytes it reads before it stores anything; a reply that fails a check changes nothing.
    void OnFunctionReply(const Wire::Reader &b);
    void OnGlobalReply(const Wire::Reader &b);
    void OnOutputAreaReply(const Wire::Reader &b);
    void OnResolutionReply(const Wire::Reader &b);
    void OnLayerReply(const Wire::Reader &b);
    void OnLayerPictureReply(const Wire::Reader &b);
    void OnInputReply(const Wire::Reader &b);
    void OnPresetFlagsReply(const Wire::Reader &b);
    void OnInputSignalReply(const Wire::Reader &b);
    void OnPanelStatusReply(const Wire::Reader &b);
    void OnGenLockReply(const Wire::Reader &b);
    void OnCaptionReply(const Wire::Reader &b);
    void OnResetDoneReply();
    void OnFunctionDoneReply();
    void OnPrioritiesReply(const Wire::Reader &b);
    void OnVersionsReply(const Wire::Reader &b);
    void StartCaptionTransfer(CaptionTransfer *transfer);
    void ContinueCaptionTransfer(const Wire::Reader &b);
    void CancelCaptionTransfer(const CaptionTransfer *transfer);
    void SendCaptionBlock(int offset);
    // The running transfer's blocks, those the processor has answered and all.
    CaptionBlocksInfo CaptionBlocks() const;
    const char *CaptionContinuationFault(const CaptionTransfer &t) const;

    // analyze_r9555_files.cpp
    void OnPresetRequest(void *Data);
    void OnProjectRequest(unsigned int subType, void *Data);
    // A new or open project's list {flag, name, ...}: the project it names and, where the
    // page lists a single project (flag "0"), that project's file too.
    struct ListedProject {
        QString name;
        QString file;
        QString singleFile;   // empty unless the page lists a single project
    };
    // Reads the list, the single-listed project's name standing at `singleAt`: false for a
    // list too short to hold them, and for a name that cannot become a file (refused).
    bool ReadProjectList(const QStringList &list, int singleAt, ListedProject &project);
    // A project name that cannot become a file: logged and raised as "Could not open file".
    void RefuseProjectName(const QString &name);
    // A command that belongs after a device load's last command (a restore's save, a new
    // project's resolution).
    struct LoadFollowUp {
        WORD command;
        R9555Cmd::Params params;
    };
    void FinishDownload();
    // DownloadConfig; `ownFunction` puts the block's function instead of the live one into
    // byte 0 of the 0x802 to 0x805 (a project sent without being opened); `followUps` leave
    // after the load's last command, before its closing inquiry.
    void StartDownload(const R9555_MData_ST &block, bool changed, bool ownFunction,
                       QVector<LoadFollowUp> followUps);
    // Stops a load still waiting for its areas and layers, and logs what it drops.
    void DropWaitingLoad();
    // Sends the follow-ups of a load whose last command has left, then the inquiry.
    void EndDownload(const QVector<LoadFollowUp> &followUps);
    // Refresh 1/0x117: the card of `presetId` shows the outcome of an operation.
    void ShowPresetMark(int presetId, bool saved);
    // Refresh 11/0x100 from the state block: a genlock that follows an input reports that
    // input's rate, otherwise the processor's reference frequency.
    void FreshGenLockState();
    GenLockInfo GenLockState() const;
    // The input settings of input `index` kept as shown (KeepShown, 3/0x109).
    void KeepInputShown(int index);
    // Refreshes 2/0x101 of every output and 2/0x102 of function f (a known one) in `block`.
    void FreshOutputsOf(R9555_MData_ST &block, int f);
    // Refresh 3/0x109 of every input in `block`.
    void FreshInputSettings(const R9555_MData_ST &block);
    // Refresh 3/0x108 of input `index` from its stored signal head.
    void FreshInputSignal(int index);
    // Refresh 8/0x10B "Could not open file".
    void RaiseCouldNotOpen();
    // A file that could not be read, or was refused for what it holds: logged, and refresh
    // 8/0x10B "Could not open file" with the reason.
    void RaiseRefusedFile(const QString &path, const FileRefusal &why);
    // Refresh 8/0x10B: a file could not be saved, and why (the file store's reason).
    void RaiseCouldNotSave(const FileStore::WriteFailure &why);
    // Writes `state` as a project file at `path`; a failure is logged and raised as the
    // message that the file could not be saved.
    bool WriteStateFile(const QString &path, const R9555_MData_ST &state);
    // The single listed project, while it is the empty file the project page makes, takes
    // the current configuration; false, and told, when it could not be read or written.
    bool FillSingleListed(const QString &path);

    QString m_ip;
    R9555_MData_ST *m_state = nullptr;

    // Device load in progress: the copied block waits here for the timer.
    std::unique_ptr<R9555_MData_ST> m_loadBlock;
    QVector<LoadFollowUp> m_loadFollowUps;
    QTimer m_loadTimer;
    int m_loadWaitMs = kDefaultLoadWaitMs;
    // Byte 0 of the waiting load's 0x803 to 0x805: -1 for the live function at sending time.
    int m_loadFunctionByte = -1;

    // The caption transfer: its own copy of the bitmap and of the record's fields, taken at
    // its start (the page may free or rebuild its bitmap at once; only the offset stays its),
    // and the block sent last, which waits for its reply. Running from the start until the
    // reply to the last block, a cancel or a new start.
    struct CaptionSend {
        bool running = false;
        QByteArray bitmap;
        CaptionTransfer header;
        int blockOffset = 0;
        int blockCount = 0;
    } m_caption;
};

#endif // ANALYZE_R9555_MDATA_H
