#ifndef R9555COMMANDS_H
#define R9555COMMANDS_H

// The R9555's command bytes, built from named records: pure functions, no Qt objects, so a
// table of cases checks every byte. Every command starts as 32 bytes of 0x55 (wirebytes.h);
// multi-byte values are little-endian; a 3-byte value is the low three bytes of an int.

#include "r9555records.h"
#include "wirebytes.h"

namespace R9555Cmd {

using Wire::LongPayload;
using Wire::Params;

// Bytes 28 to 31 of every 0x815: the processor takes a function switch only with them.
constexpr BYTE kFunctionGuard[4] = {0x52, 0x39, 0x35, 0x35};

// 0x801 preset: [0] operation, [1] preset id.
Params Preset(int operation, int presetId);
// 0x802 output resolution; `function` is byte 0.
Params Resolution(int function, int code, const OutputTiming_ST &timing);
// 0x803 output area.
Params OutputArea(int function, int outputId, const OutputArea_Mosaic_ST &area);
// 0x804 layer; `portCode` is the layer's input.
Params Layer(int function, int layerId, const LayerWindow_ST &layer);
// 0x805 layer picture.
Params LayerPicture(int function, int layerId, const LayerPicture_ST &picture);
// 0x806 input EDID.
Params Edid(int portCode, int inputIndex, const InputEdid_ST &edid);
// 0x807 input crop.
Params Crop(int portCode, const InputCrop_ST &crop);
// 0x808 colour ranges of the six inputs, packed by port code.
Params ColourRanges(const InputSource_ST (&inputs)[R9555::kInputCount]);
// 0x80A factory reset.
Params FactoryReset();
// 0x80B brightness.
Params Brightness(int level);
// 0x80C layer to the top (1) or bottom (0).
Params LayerOrder(int layerId, int top);
// 0x80F output format and colour range.
Params OutputFormat(int outputFormat, int colourRange);
// 0x811 preview window.
Params Preview(const PreviewWin_ST &preview);
// 0x812 genlock.
Params GenLock(int mode, int sourcePortCode);
// 0x813 caption settings.
Params CaptionSet(int index, const Caption_ST &caption);
// 0x814 clear caption.
Params CaptionClear(int index);
// 0x815 system function.
Params Function(int function);
// 0x8082 device inquiry: 32 bytes of 0x55.
Params Inquiry();

// One 0x403 block of a caption transfer: `count` bitmap bytes from `offset`. The caller
// makes sure offset + count lies inside the bitmap and count is 1024 at most.
LongPayload CaptionBlock(const CaptionTransfer &transfer, int offset, int count, bool last);
// Whether reply 0x911 names a block of a caption of `totalLength` bytes at all: a bit position
// on a byte inside the caption and a block's length in bytes 5 to 10, as CaptionBlock wrote
// them. A processor that answers a block with its head names it; one whose answer carries
// nothing of the block (filler, zeros) names none.
bool NamesCaptionBlock(const Wire::Reader &reply, int totalLength);
// Whether reply 0x911 answers the block of `count` bytes at `offset`: the processor answers a
// block with its head, so the reply names the block by the bit position and length that
// CaptionBlock wrote into bytes 5 to 10.
bool AnswersCaptionBlock(const Wire::Reader &reply, int offset, int count);

} // namespace R9555Cmd

#endif // R9555COMMANDS_H
