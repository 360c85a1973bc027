#ifndef LEDCOMMANDS_H
#define LEDCOMMANDS_H

// The LED processors' command bytes, built from the state's records: pure functions, no Qt
// objects, so a table of cases checks every byte. Every command starts as 32 bytes of 0x55
// (wirebytes.h); multi-byte values are little-endian; a value wider than its slot keeps its
// low bits.

#include "ledrecords.h"
#include "wirebytes.h"

namespace LedCode {

constexpr WORD CmdLayerInput = 0x100;
constexpr WORD CmdLayerWindow = 0x101;
constexpr WORD CmdLayerZoom = 0x102;
constexpr WORD CmdLayerPicture = 0x104;
constexpr WORD CmdEdid = 0x106;
constexpr WORD CmdBrightness = 0x107;
constexpr WORD CmdSyncLock = 0x10A;
constexpr WORD CmdMosaic = 0x10B;
constexpr WORD CmdOutputWords = 0x10C;
constexpr WORD CmdCrop = 0x10D;
constexpr WORD CmdGenLock = 0x110;
constexpr WORD CmdFactoryReset = 0x12;
constexpr WORD CmdCaption = 0x20;
constexpr WORD CmdCaptionSwitch = 0x22;
constexpr WORD Cmd3D = 0x359;
constexpr WORD CmdInquireAll = Wire::kInquiry;
constexpr WORD CmdTestPattern = 0x99;
constexpr WORD CmdPreset = 0x105;
constexpr WORD CmdPresetFlags = 0x604;    // the device answers with its preset flags
constexpr WORD CmdCaptionChunk = 0x1E;    // long command
constexpr WORD CmdPingEcho = 0x500;

// Replies of the device.
constexpr WORD RepCaptionAck = 0x1F;
constexpr WORD RepCaptionSlot = 0x21;
constexpr WORD RepBrightness = 0x108;
constexpr WORD RepVersions = 0x109;
constexpr WORD RepGenLock = 0x111;
constexpr WORD RepPresetLoad = 0x286;
constexpr WORD Rep3D = 0x29D;
constexpr WORD RepPing = 0x500;
constexpr WORD RepPresetFlags = 0x604;
constexpr WORD RepInputSignal = 0x613;    // PC2_USR_REQUEST_INPUT_SIGNAL
constexpr WORD RepInputEdid = 0x619;
constexpr WORD RepOutputWords = 0x631;
constexpr WORD RepInputCrop = 0x632;
constexpr WORD RepSyncLock = 0x636;
constexpr WORD RepMosaic = 0x637;
constexpr WORD RepLayerAll = 0x661;       // PC2_USR_REQUEST_LAYER_PARAMETERS_ALL

// The device takes layer positions with this added while the state's posOffset is 1.
constexpr unsigned int kPosOffset = 0x2000;

// The tallest caption, and caption picture, a device shows.
constexpr int kCaptionMaxHeight = 128;

} // namespace LedCode

namespace LedCmd {

using Wire::Params;

// 0x100: [0] layer, [1] input.
Params LayerInput(int layer, const LayerData_ST &l);
// 0x101: [0] layer, [1] on, [2..9] Hs, Vs, Hact, Vact; Hs and Vs shifted by kPosOffset
// when `posOffset` is set.
Params LayerWindow(int layer, const LayerData_ST &l, bool posOffset);
// 0x102: [0] layer, [1] zoom on, [2..13] zoom Hs, Vs, hact, vact, hOrg, vOrg.
Params LayerZoom(int layer, const LayerData_ST &l);
// 0x104: [0] layer and the seven picture values the page sets.
Params LayerPicture(int layer, const LayerPic_ST &p);
// 0x106: [0] input index, [1] 2, [2..11] EDID Hact, Vact, Freq, Hblank, Vblank.
Params Edid(unsigned int inputIndex, const InputData_ST &in);
// 0x104 of a family whose pictures go by input: [0] input, [3] contrast, [4] sharpness,
// [5] hue, [10] saturation.
Params InputPicture(int input, const BYTE (&picture)[Led::kInputPicBytes]);
// 0x101 of a family whose windows go by input: [0] input, [1] on, [2..13] Hpos, Vpos, Hact,
// Vact, and the range (Horg, Vorg) the window lies in.
Params InputWindow(int input, const LayerParam_ST &w);
// 0x107: [0..1] level.
Params Brightness(unsigned int level);
// 0x10A: [0] sync lock.
Params SyncLock(BYTE syncLock);
// 0x10B: [0] layer, [1] on, [2..13] the six mosaic words in the model's order.
Params Mosaic(int layer, const LayerParam_ST &p, const Led::MosaicOrder &order);
// 0x10C: [0..17] the nine output words.
Params OutputWords(const WORD (&words)[Led::kOutputWords]);
// 0x10C as a push of a whole state ends with it on the LED_281 devices: [0..5] words 0 to 2,
// [6..9] zero, [10..13] words 0 and 1.
Params OutputWordsPushed(const WORD (&words)[Led::kOutputWords]);
// 0x10C of the LED_152s devices: [0..5] words 0 to 2, [6] 1.
Params OutputSize(const WORD (&words)[Led::kOutputWords]);
// 0x10D: [0] input kind, [1] stays 0x55, [2] crop on, [3..14] the six crop words.
Params Crop(int kind, const InputCropInfo &c);
// 0x110: [0] genlock mode, [1] frequency doubling.
Params GenLock(int mode, int freDoubl);
// 0x20: caption settings of one slot.
Params Caption(int slot, const CaptionData_ST &c);
// 0x22: [0] on of the slot, [1] slot.
Params CaptionSwitch(int slot, BYTE onOff);
// 0x359: [0] on, [1] mode, [2..3] level, [4] present.
Params Set3D(const Set3D_ST &s);
// 0x99: [0] layer, [1] pattern.
Params TestPattern(const TestPattern_ST &t);
// 0x105, and 0x604 after it: [0] operation (PresetOp_ST), [1] preset index.
Params Preset(int operation, int presetIndex);

} // namespace LedCmd

#endif // LEDCOMMANDS_H
