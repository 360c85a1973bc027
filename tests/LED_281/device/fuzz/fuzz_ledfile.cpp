// Fuzz target for the LED project and preset file reader and the requests that read a file. An
// input is one byte choosing the record form (its value modulo 7: 0 the eight-input LED_281,
// 1 the nine-input one, 2 an LED_152s, 3 a G481, 4 an LED_285, 5 an LED_335plus_B, 6 an
// LED_256), one byte choosing the request, and the file's bytes. The bytes go through the
// stream reader alone first, then into the project folder of a throw-away program folder, where
// a fresh device of the form opens them as a project (with or without the push to the device,
// optionally after an empty only project took the configuration), restores them as a preset or
// sends them as a project.
//
// Besides what the sanitizers catch, the target aborts when a file the loader refuses (the
// stream reader refuses it, or it holds a value the model cannot: LedFiles::ModelHolds)
// reaches the device's state, the pages or the device, or when one it takes is not what the
// state or the device gets; and when writing what the stream reader read and reading it again
// does not give the same bytes.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed seeds by every
// test run (gcc, through tests/support/fuzzreplay_main.cpp).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "analyze_led_mdata.h"
#include "led_152s_mdata.h"
#include "led_256_mdata.h"
#include "led_285_mdata.h"
#include "led_GX81_mdata.h"
#include "led_g281_mdata.h"
#include "led_g481_mdata.h"
#include "ledprojectfiles.h"
#include "ledstream.h"
#include "programfolder.h"

namespace {

constexpr int kForms = 7;
const QString kTag = QStringLiteral("TAG");
const QString kProject = QStringLiteral("show");

enum class Request { OpenAndPush, Open, OpenAfterEmptyOnly, Restore, Send };

volatile unsigned sink = 0;

std::unique_ptr<LED_MData> makeDevice(std::uint8_t form)
{
    const BYTE mac[6] = {1, 2, 3, 4, 5, 6};
    const QString ip = QStringLiteral("10.77.0.60");
    switch (form % kForms) {
    case 0: return std::make_unique<LED_G281_MData>(ip, mac, 10, 23);
    case 1: return std::make_unique<LED_GX81_MData>(ip, mac, 10, 34);
    case 2: return std::make_unique<LED_152s_MData>(ip, mac, 10, 6);
    case 3: return std::make_unique<LED_G481_MData>(ip, mac, 10, 16);
    case 4: return std::make_unique<LED_285_MData>(ip, mac, 10, 36);
    case 5: return std::make_unique<LED_285_MData>(ip, mac, 10, 25);
    default: return std::make_unique<LED_256_MData>(ip, mac, 10, 30);
    }
}

Request requestOf(std::uint8_t b)
{
    switch (b % 5) {
    case 0: return Request::OpenAndPush;
    case 1: return Request::Open;
    case 2: return Request::OpenAfterEmptyOnly;
    case 3: return Request::Restore;
    default: return Request::Send;
    }
}

// A device state with something in every stored field, so that a file the reader takes shows.
void fillState(LedState_ST &s)
{
    for (int i = 0; i < Led::kMaxLayers; ++i) {
        s.layers[i].OnOff = 1;
        s.layers[i].inputEm = DWORD(i);
        s.layers[i].Hs = WORD(10 * i + 1);
        s.layers[i].Hact = 960;
        s.layers[i].Vact = 540;
    }
    for (int k = 0; k < Led::kMaxInputs; ++k) {
        s.inputs[k].id = k;
        s.inputs[k].EdidHact = 1920;
        s.inputs[k].EdidVact = 1080;
        s.inputs[k].EdidFreq = 6000;
        s.inputs[k].window.Hact = 1920;
    }
    for (auto &c : s.captions)
        c.OnOff = 1;
    s.presetValid[1] = 1;
    s.outputWords[0] = 1920;
    s.outputWords[1] = 1080;
    s.brightness = 77;
    s.versions[0] = 0x101;
    s.syncLock = 1;
    s.B_GenLockMode = 2;
}

// What leaves the device while one request runs.
struct Outcome {
    int commands = 0;
    int refreshes = 0;
    int messages = 0;       // the family's message refresh ("Could not open file")
    int announced = 0;      // the current project announced
};

void wire(LED_MData &dev, Outcome &out)
{
    Analyze_LED_Mdata *a = dev.analyzer();
    const LedProfile &profile = a->profile();
    // The project page's part: it names the project and the tag, and reads what it is told.
    QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData,
                     [&out, &profile](unsigned int type, unsigned int sub, void *data, QString) {
                         if (!data)
                             std::abort();
                         ++out.refreshes;
                         if (type == LedCode::FreshProject && sub == LedCode::FreshProjectAsk) {
                             auto *info = static_cast<ProjectInfo *>(data);
                             info->name = kProject;
                             info->folder = kTag;
                             return;
                         }
                         if (type == LedCode::FreshProject && sub == LedCode::FreshProjectName) {
                             ++out.announced;
                             sink = sink + unsigned(static_cast<ProjectInfo *>(data)->name.size());
                             return;
                         }
                         if (type == profile.messageType && sub == profile.messageSub) {
                             ++out.messages;
                             sink = sink + unsigned(static_cast<QString *>(data)->size());
                             return;
                         }
                         sink = sink + type + sub + *static_cast<const volatile BYTE *>(data);
                     });
    QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, [&out](QString, WORD cmd, BYTE *data) {
        ++out.commands;
        sink = sink + cmd;
        for (int i = 0; i < 32; ++i)
            sink = sink + data[i];
    });
    QObject::connect(a, &Analyze_LED_Mdata::SigPresetInfo, [](bool *flags, QString) {
        for (int i = 0; i < Led::kMaxPresets; ++i)
            sink = sink + unsigned(flags[i]);
    });
    // No caption transfer is started here.
    QObject::connect(a, &Analyze_LED_Mdata::SigSendUdpLongCmd,
                     [](WORD, BYTE *, BYTE, QString) { std::abort(); });
}

// Every input writes, reads and removes files: in memory where the machine offers a place for
// it, which makes the target ten times faster.
QTemporaryDir *programFolder()
{
    static const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
        ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/kav_fuzz_ledfile-XXXXXX"));
    return &dir;
}

QString projectFolder()
{
    return programFolder()->path() + QLatin1Char('/') + kTag + QStringLiteral("/project");
}

bool putFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.led.debug=false\nkav.led.warning=false"));
    if (!programFolder()->isValid())
        std::abort();
    ProgramFolder::setOverride(programFolder()->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data + 2), int(size - 2));
    std::unique_ptr<LED_MData> dev = makeDevice(data[0]);
    const LedProfile &profile = dev->analyzer()->profile();
    const Request request = requestOf(data[1]);
    fillState(dev->state());
    dev->state().posOffset = profile.posOffset ? 1 : 0;

    // The stream reader alone: a file it takes is written back and read again to the same bytes.
    LedState_ST read = dev->state();
    const bool streams = LedStream::Read(profile, file, read);
    const bool readable = streams && LedFiles::ModelHolds(profile, read);
    if (streams) {
        const QByteArray once = LedStream::Write(profile, read);
        LedState_ST again;
        if (once.size() != profile.file.size || !LedStream::Read(profile, once, again)
            || LedStream::Write(profile, again) != once)
            std::abort();
    }

    // Then the requests that read it, from a clean project folder.
    QDir(projectFolder()).removeRecursively();
    const QString name = QStringLiteral("other");
    const QString path = request == Request::Restore
        ? projectFolder() + QLatin1Char('/') + kProject + QStringLiteral("/preset/2.dat")
        : projectFolder() + QStringLiteral("/other.dat");
    if (!putFile(path, file))
        std::abort();
    if (request == Request::OpenAfterEmptyOnly && !putFile(projectFolder() + QStringLiteral("/only.dat"), QByteArray()))
        std::abort();

    const QByteArray before = LedStream::Write(profile, dev->state());
    Outcome out;
    wire(*dev, out);
    Analyze_LED_Mdata *a = dev->analyzer();
    switch (request) {
    case Request::OpenAndPush:
    case Request::Open: {
        QStringList list{QStringLiteral("1"), name,
                         request == Request::OpenAndPush ? QStringLiteral("T") : QStringLiteral("F")};
        a->FreshUI(LedCode::ReqProject, LedCode::ReqProjectOpen, &list);
        break;
    }
    case Request::OpenAfterEmptyOnly: {
        QStringList list{QStringLiteral("0"), name, QStringLiteral("T"), QStringLiteral("only")};
        a->FreshUI(LedCode::ReqProject, LedCode::ReqProjectOpen, &list);
        // The only project took the configuration as it was before the open.
        QFile only(projectFolder() + QStringLiteral("/only.dat"));
        if (!only.open(QIODevice::ReadOnly) || only.readAll() != before)
            std::abort();
        break;
    }
    case Request::Restore: {
        PresetOp_ST op{1, PresetOp_ST::LoadFromFile};
        a->FreshUI(LedCode::ReqPreset, 0, &op);
        break;
    }
    case Request::Send: {
        QStringList list{name};
        a->FreshUI(LedCode::ReqProject, LedCode::ReqProjectSend, &list);
        break;
    }
    }

    const QByteArray after = LedStream::Write(profile, dev->state());
    // An empty project file is one not yet saved: opened alone it becomes current and the
    // configuration stays; there is nothing in it to push, send or restore, and that is told.
    const bool currentOnly = file.isEmpty() && request == Request::Open;
    if (!readable) {
        // Refused whole: nothing of it reaches the state, the pages or the device.
        if (after != before || out.commands != 0)
            std::abort();
        const bool opened = request != Request::Restore && request != Request::Send;
        if (out.messages != (currentOnly ? 0 : 1))
            std::abort();
        if (opened && out.announced != (currentOnly ? 1 : 0))
            std::abort();
        return 0;
    }
    if (out.messages != 0)
        std::abort();
    const QByteArray taken = LedStream::Write(profile, read);
    // The state takes the file when a project is opened, or a preset restored on a family
    // whose restore replaces it; a send leaves it alone.
    const bool replaces = request == Request::OpenAndPush || request == Request::Open
        || request == Request::OpenAfterEmptyOnly
        || (request == Request::Restore && data[0] % kForms != 3);
    if (after != (replaces ? taken : before))
        std::abort();
    // Opening without the push sends at most the preset flag inquiry of the page push.
    if (request == Request::Open && out.commands > 1)
        std::abort();
    if (request != Request::Open && out.commands == 0)
        std::abort();
    return 0;
}
