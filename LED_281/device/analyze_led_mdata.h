#ifndef ANALYZE_LED_MDATA_H
#define ANALYZE_LED_MDATA_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "analyzemachinedata.h"
#include "filetexts.h"
#include "ledcommands.h"
#include "ledprofile.h"
#include "ledrecords.h"
#include "toldrefreshes.h"

// The request builder and reply parser of one LED processor, over the device's state block
// and its model's profile. It keeps the device's own input kind table: one processor's
// reports never rename another's inputs or change its EDID limits. Its texts are translated
// under this class's name whatever the device's class, so every LED plug-in's translation
// carries them once.
class Analyze_LED_Mdata : public AnalyzeMachineData
{
    Q_OBJECT
public:
    Analyze_LED_Mdata(const LedProfile &profile, const QString &ip, LedState_ST *state,
                      QObject *parent = nullptr);
    ~Analyze_LED_Mdata() override;

    void SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int len, QString ip) override;
    void FreshUI(unsigned int Type, unsigned int subType, void *Data) override;
    // A caption chunk the link gave up ends its transfer: FreshCaptionFailed tells the page.
    void CommandDiscarded(unsigned short cmd, const BYTE *params) override;

    // The kind of input `index`; the profile's "no input" kind outside the table.
    int InputKind(int index) const;
    // False, and nothing changed, for an index outside the table. A kind outside the
    // profile's rows is stored as its "no input" kind when the profile says so.
    bool SetInputKind(int index, int kind);
    // The kind's row; null for a kind outside the profile's rows.
    const Led::KindRow *KindRowOf(int kind) const;

    // Empty for an index outside the table or a kind without a name.
    QString GetInputName(unsigned int index) const;
    // Empty for an index outside the table or a kind without an icon.
    QString GetInputIcon(int index, bool selected) const;

    // Pushes a whole state block to the pages, and to the device (analyze_led_files.cpp).
    void RefreshAllUI(const LedState_ST &s);
    void UpdateData(const LedState_ST &s);
    // Tells the pages again the state they were told, the last refresh of each kind in the
    // order told: a page built after the device's replies (or after a file was read into the
    // state and pushed to the pages) catches up with one built at start, whatever the state
    // block holds since. Nothing goes to the device. The project is the console's: the
    // project page names the current one again (the question) before the project information
    // is told, which, kept while another device was selected, names none.
    void ReplayState() override;

    const LedProfile &profile() const { return m_profile; }
    // Where its commands go and the name its refreshes carry: the device's address, or its MAC
    // text while it is at none (ProcessorDestination).
    QString ip() const { return m_ip; }
    void SetIp(const QString &ip) { m_ip = ip; }

signals:
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data, QString ipAddr);
    void SigFreshLayer(unsigned int layerId, unsigned int inputEm, unsigned int OnOff,
                       unsigned int Hs, unsigned int Vs, unsigned int Hact, unsigned int Vact,
                       unsigned int zoom_OnOff, unsigned int zoom_Hs, unsigned int zoom_Vs,
                       unsigned int zoom_hact, unsigned int zoom_vact, unsigned int zoom_hOrg,
                       unsigned int zoom_vOrg, QString inputStr, QString ipAddr);
    void SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                       unsigned int Freq, QString inputStr, QString ipAddr);
    void SigFreshOutput(unsigned int Hact, unsigned int Vact, QString ipAddr);
    void SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                          unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                          unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                          unsigned int Brightness, unsigned int Contrast, unsigned int RGain,
                          unsigned int GGain, unsigned int BGain, unsigned int RGBRange,
                          unsigned int ColorTemp, QString ipAddr);
    void SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                      unsigned int Freq, unsigned int Hblank, unsigned int Vblank,
                      QString ipAddr);
    void SigPresetInfo(bool *presetValid, QString ipAddr);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);

protected:
    // Commands and refreshes leave through these, with the device's address.
    void Send(WORD cmd, const Wire::Params &params);
    void Fresh(unsigned int Type, unsigned int subType, void *Data) override;
    // Keeps a copy of a refresh that tells the pages state, for the replay.
    void KeepTold(ToldRefreshes &t, unsigned int Type, unsigned int subType,
                  const void *Data) override;
    // The rule on changes: how each command counts, the inquiry, what the device has.
    CommandKind KindOf(unsigned short cmd) const override;
    void Inquire() override;
    bool HasKind(unsigned int Type, unsigned int subType, int index) const override;
    // The refresh records of a layer of the state (or of a pushed block).
    LayerInfo_ST LayerInfoOf(int layer) const;
    LayerInfo_ST LayerInfoOf(int layer, const LayerData_ST &l) const;
    // The input record carrying `index` as its id; null when none of the model's does.
    InputData_ST *InputRecord(unsigned int index);
    // An input's refresh record: the values of `in`, named by `id`, its icons by `iconIndex`.
    InputSrcInfo_ST InputSrcInfoOf(int id, const InputData_ST &in, int iconIndex) const;
    // Keeps a window inside its range along one axis (a zoom window inside its source, a layer
    // window on the output). Signed, so that neither a start beyond the range nor a window
    // wider than it wraps round; an unknown range (0) leaves the window as the page gave it.
    static void FitAxis(WORD &start, WORD &size, WORD org);
    // A zoom request's window and range into layer `l`, the window fitted into the range.
    static void TakeZoom(LayerData_ST &l, const LayerInfo_ST &rec);
    // Reads a project or preset file of the family into `out`'s stored fields. False, `out`
    // untouched and "Could not open file" raised with the reason, unless the file is a whole
    // record of values the model holds (LedFiles::Load).
    bool ReadRecordFile(const QString &path, LedState_ST &out);

    // Page requests by Type. The families' differences are the profile's, applied here once;
    // a family overrides a step only where it does something else altogether.
    virtual void OnLayerRequest(unsigned int subType, void *Data);
    virtual void OnLayerPicture(unsigned int subType, void *Data);
    virtual void OnInputQuery(unsigned int subType, void *Data);
    virtual void OnEdidRequest(unsigned int subType, void *Data);
    virtual void OnSetting(unsigned int Type, void *Data);
    // A preset restored from its file (`path`, inside the project folder): pushed to the pages
    // and the device. False when the file could not be taken; no preset command follows then.
    virtual bool RestorePreset(const QString &path);

    // The device replies a family may take differently; the others have private handlers.
    virtual void OnLayerReport(const Wire::Reader &d);
    virtual void OnInputSignal(const Wire::Reader &d);
    virtual void OnOutputWords(const Wire::Reader &d);
    virtual void OnInputEdid(const Wire::Reader &d);

    LedState_ST *m_state = nullptr;
    QString m_ip;

private:
    // Project and preset requests, and the pushes (analyze_led_files.cpp).
    struct ProjectPlace;
    void OnFileRequest(unsigned int Type, unsigned int subType, void *Data);
    void OnPresetRequest(const ProjectPlace &place, PresetOp_ST op);
    void OnProjectRequest(const ProjectPlace &place, unsigned int subType, void *Data);
    void SendProject(const ProjectPlace &place, const QString &name);
    void NewOrOpenProject(const ProjectPlace &place, unsigned int subType,
                          const QStringList &list);
    void NewProject(const ProjectPlace &place, const QString &name, const QString &file,
                    const QString &singleFile, bool update);
    // The message "Could not open file" for the pages.
    void RaiseCouldNotOpen();
    // A file that could not be read, or was refused for what it holds: logged, and the
    // message "Could not open file" with the reason.
    void RaiseRefusedFile(const QString &path, const FileRefusal &why);
    // The message that a file could not be saved, and why (the file store's reason).
    void RaiseCouldNotSave(const FileStore::WriteFailure &why);
    // Writes a project or preset file whole, or tells why it could not: the old file stays.
    bool SaveStateFile(const QString &path, const LedState_ST &s);
    // Fills the only listed project with the current configuration while it is the empty file
    // the project page makes; false, and told, when it could not be read or written.
    bool FillEmptyProject(const QString &path);
    // The current project's name, to the pages.
    void AnnounceProject(const QString &name);
    // The project page's current project, asked and announced again.
    void AnnounceAskedProject();
    // How often a step of a push repeats: once, or over the model's layers, slots or inputs.
    int StepCount(Led::PushOver over) const;
    // One command of UpdateData's push for layer, slot or input `i`.
    void PushOne(Led::PushCmd cmd, int i, const LedState_ST &s);
    // One refresh of RefreshAllUI's push for layer or input `i`.
    void RefreshOne(Led::PageFresh item, int i, const LedState_ST &s);

    // Every page request but the project and preset ones (analyze_led_request.cpp).
    void OnPageRequest(unsigned int Type, unsigned int subType, void *Data);
    void OnLayerQuery(void *Data);
    void OnCaptionRequest(unsigned int subType, void *Data);
    void OnEdidLimits(unsigned int subType, void *Data);
    // Request 15 and the echo of an output report, in the profile's form.
    void SendOutputWords();
    // Inputs of one group share a signal path (7, 6): every layer showing an input of the
    // group of `input` takes `input`. True when the rule applied.
    bool ApplyGroupRule(DWORD input);
    // Whether input `input` (by position) is wider than the profile lets a layer other than
    // layer 0 show; false for an input the model lacks.
    bool IsWideInput(DWORD input) const;

    // Device replies and the caption transfer (analyze_led_reply.cpp): one handler per reply
    // word; a reply that fails a check changes and refreshes nothing.
    void OnCaptionSlotReply(const Wire::Reader &d);
    void OnBrightnessReply(const Wire::Reader &d);
    void OnVersionsReply(const Wire::Reader &d);
    void OnGenLockReply(const Wire::Reader &d);
    void OnPresetLoadReply(const Wire::Reader &d);
    void On3DReply(const Wire::Reader &d);
    void OnPingReply();
    void OnPresetFlagsReply(const Wire::Reader &d);
    void OnInputCropReply(const Wire::Reader &d);
    void OnSyncLockReply(const Wire::Reader &d);
    void OnMosaicReply(const Wire::Reader &d);
    // The open layers showing `input` told again (0, 1) when its name is no longer `before`.
    void RetitleLayersOn(int input, const QString &before);
    void StartCaptionTransfer(CaptionTransfer_ST *t);
    void ContinueCaptionTransfer(const Wire::Reader &d);
    // The page gave its transfer (`t`) up: nothing more leaves for it.
    void CancelCaptionTransfer(const CaptionTransfer_ST *t);
    void SendCaptionChunk();
    // The payload of the chunk in flight.
    Wire::LongPayload CaptionChunk() const;
    // The transfer's chunks told to the page (`subType`: sent, done or failed).
    void TellCaptionChunks(unsigned int subType);

    const LedProfile &m_profile;
    std::array<int, Led::kMaxKindEntries> m_kinds{};
    int m_kindCount = 0;

    // The caption transfer under way. The plane is copied and the counters kept here, so
    // the caption page may free or rebuild its record and plane at any time. Active from its
    // start until the answer to its last chunk, a cancel, a chunk the link gave up or a new
    // start.
    struct CaptionSend {
        bool active = false;
        QByteArray plane;
        int slot = 0;
        int blockCount = 0;
        int block = 0;
        int chunk = 0;
        int sent = 0;        // bytes sent, the chunk in flight included
        int chunkStart = 0;  // the first byte of the chunk in flight
        int confirmed = 0;   // chunks the device has answered
    } m_caption;
};

#endif // ANALYZE_LED_MDATA_H
