<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Analyze_LED_Mdata</name>
    <message>
        <source>Could not open file</source>
        <translation>Could not open file</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>Updating data...</translation>
    </message>
    <message>
        <source>loading preset fail -%1</source>
        <translation>Loading preset %1 failed</translation>
    </message>
    <message>
        <source>Could not save the file: %1</source>
        <translation>Could not save the file: %1</translation>
    </message>
</context>
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>EdidDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>Hact</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>Vact</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Hblank</source>
        <translation>Hblank</translation>
    </message>
    <message>
        <source>Vblank</source>
        <translation>Vblank</translation>
    </message>
    <message>
        <source>HSync</source>
        <translation>HSync</translation>
    </message>
    <message>
        <source>HBp</source>
        <translation>HBp</translation>
    </message>
    <message>
        <source>VSync</source>
        <translation>VSync</translation>
    </message>
    <message>
        <source>VBp</source>
        <translation>VBp</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Advanced</translation>
    </message>
</context>
<context>
    <name>FileRefusal</name>
    <message>
        <source>The system function</source>
        <translation>The system function</translation>
    </message>
    <message>
        <source>The output resolution</source>
        <translation>The output resolution</translation>
    </message>
    <message>
        <source>The input of layer %1</source>
        <translation>The input of layer %1</translation>
    </message>
    <message>
        <source>A switch of layer %1</source>
        <translation>A switch of layer %1</translation>
    </message>
    <message>
        <source>The stacking rank of layer %1</source>
        <translation>The stacking rank of layer %1</translation>
    </message>
    <message>
        <source>The window of layer %1</source>
        <translation>The window of layer %1</translation>
    </message>
    <message>
        <source>The zoom window of layer %1</source>
        <translation>The zoom window of layer %1</translation>
    </message>
    <message>
        <source>The mosaic of layer %1</source>
        <translation>The mosaic of layer %1</translation>
    </message>
    <message>
        <source>The mosaic window of layer %1</source>
        <translation>The mosaic window of layer %1</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>The colour range of input %1</source>
        <translation>The colour range of input %1</translation>
    </message>
    <message>
        <source>The window of input %1</source>
        <translation>The window of input %1</translation>
    </message>
    <message>
        <source>The output format</source>
        <translation>The output format</translation>
    </message>
    <message>
        <source>The genlock</source>
        <translation>The genlock</translation>
    </message>
    <message>
        <source>The window of caption %1</source>
        <translation>The window of caption %1</translation>
    </message>
    <message>
        <source>The scrolling of caption %1</source>
        <translation>The scrolling of caption %1</translation>
    </message>
    <message>
        <source>The preview</source>
        <translation>The preview</translation>
    </message>
    <message>
        <source>The file is not there.</source>
        <translation>The file is not there.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>It is not a file.</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>The file holds %1 bytes; a %2 file holds %3.</source>
        <translation>The file holds %1 bytes; a %2 file holds %3.</translation>
    </message>
    <message>
        <source>The file is damaged: the value at byte %1 does not fit its field.</source>
        <translation>The file is damaged: the value at byte %1 does not fit its field.</translation>
    </message>
    <message>
        <source>%1 is %2 in the file; the %3 takes %4 to %5.</source>
        <translation>%1 is %2 in the file; the %3 takes %4 to %5.</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</source>
        <translation>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</source>
        <translation>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</source>
        <translation>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>the folder %1 could not be made</translation>
    </message>
    <message>
        <source>the file could not be opened for writing</source>
        <translation>the file could not be opened for writing</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>only %1 of %2 bytes were written</translation>
    </message>
    <message>
        <source>the disk did not take the data</source>
        <translation>the disk did not take the data</translation>
    </message>
    <message>
        <source>the new file could not take the place of the old one</source>
        <translation>the new file could not take the place of the old one</translation>
    </message>
</context>
<context>
    <name>GenLockForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>自由滚动</source>
        <translation>Free Run</translation>
    </message>
    <message>
        <source>图层1</source>
        <translation>Layer 1</translation>
    </message>
    <message>
        <source>GenLock</source>
        <translation>GenLock</translation>
    </message>
    <message>
        <source>倍频:</source>
        <translation>Multiplier:</translation>
    </message>
    <message>
        <source>x </source>
        <translation>x </translation>
    </message>
    <message>
        <source>同步标志：</source>
        <translation>Sync Lock: </translation>
    </message>
    <message>
        <source>参考刷新率：</source>
        <translation>Reference Rate: </translation>
    </message>
    <message>
        <source>输出刷新率：</source>
        <translation>Output Rate: </translation>
    </message>
</context>
<context>
    <name>ImageCrop</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>Hpos</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>Vpos</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>Hact</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>Vact</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>HRange</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>VRange</translation>
    </message>
</context>
<context>
    <name>InputSrcCell</name>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>InputSrcComponent</name>
    <message>
        <source>NO SIGNAL</source>
        <translation>NO SIGNAL</translation>
    </message>
</context>
<context>
    <name>KAV_InputSetDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>HDMI/DP RGB Range</source>
        <translation>HDMI/DP RGB Range</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>0-255</source>
        <translation>0-255</translation>
    </message>
    <message>
        <source>16-235</source>
        <translation>16-235</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>Input Settings</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Image Crop</translation>
    </message>
    <message>
        <source>图像截取</source>
        <translation>Image Crop</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>Image Setting</translation>
    </message>
</context>
<context>
    <name>KAV_InputSrcDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>输入源列表</source>
        <translation>Input Sources</translation>
    </message>
</context>
<context>
    <name>KAV_LayerDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>KAV_PicSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Reset Layer Param</source>
        <translation>Reset Layer Param</translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation>Brightness Level</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Reset All Layers Parameters?</source>
        <translation>Reset the parameters of all layers?</translation>
    </message>
</context>
<context>
    <name>KAV_PresetDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>save the preset ? will recover the data.</source>
        <translation>Save the preset? It will overwrite the saved data.</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>Clear the preset?</translation>
    </message>
    <message>
        <source>Clear All presets ?</source>
        <translation>Clear all presets?</translation>
    </message>
    <message>
        <source>预设列表</source>
        <translation>Preset List</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Clear list</translation>
    </message>
</context>
<context>
    <name>KAV_SubtitleForm</name>
    <message>
        <source>The caption did not fit what the processor shows. It went as HS %1, VS %2, Width %3, Height %4, W %5, H %6.</source>
        <translation>The caption did not fit what the processor shows. It went as HS %1, VS %2, Width %3, Height %4, W %5, H %6.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>初始化字幕</source>
        <translation>Init Caption</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Switch Caption...</source>
        <translation>Switch Caption...</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>Please select a device first.</translation>
    </message>
    <message>
        <source>字幕输入</source>
        <translation>Caption Input</translation>
    </message>
    <message>
        <source>本地预览</source>
        <translation>Local Preview</translation>
    </message>
    <message>
        <source>WELCOME</source>
        <translation>WELCOME</translation>
    </message>
    <message>
        <source>Send caption data...</source>
        <translation>Sending caption data...</translation>
    </message>
    <message>
        <source>The processor did not confirm the caption.</source>
        <translation>The processor did not confirm the caption.</translation>
    </message>
    <message>
        <source>Set Caption HSize and VSize</source>
        <translation>Set Caption HSize and VSize</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation>The picture could not be read.</translation>
    </message>
</context>
<context>
    <name>KAV_SysSettingDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Language Setting</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>工厂复位</source>
        <translation>Factory Reset</translation>
    </message>
    <message>
        <source>System Version: </source>
        <translation>System Version: </translation>
    </message>
    <message>
        <source>ARM Version: </source>
        <translation>ARM Version: </translation>
    </message>
    <message>
        <source>FPGA Version: </source>
        <translation>FPGA Version: </translation>
    </message>
    <message>
        <source>FPGA Version_2: </source>
        <translation>FPGA Version_2: </translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>Please select a device first.</translation>
    </message>
    <message>
        <source>Factory Reset?</source>
        <translation>Factory Reset?</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>Factory Reset...</translation>
    </message>
    <message>
        <source>Successfully reset the sending device, please restart the device!</source>
        <translation>Successfully reset the sending device, please restart the device!</translation>
    </message>
</context>
<context>
    <name>LayerCfgDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Layer Setting</source>
        <translation>Layer Setting</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Layer:</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>Hpos</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>Vpos</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>Hact</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>Vact</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>LOGO:</source>
        <translation>LOGO:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>图层</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>HRange</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>VRange</translation>
    </message>
</context>
<context>
    <name>LayerMosiacForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>同步锁定</source>
        <translation>Sync Lock</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>Hpos</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>Vpos</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>Hact</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>Vact</translation>
    </message>
    <message>
        <source>Horg</source>
        <translation>Horg</translation>
    </message>
    <message>
        <source>Vorg</source>
        <translation>Vorg</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>LayerOperateForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation>Canvas Size</translation>
    </message>
    <message>
        <source>Clear All Layers</source>
        <translation>Clear All Layers</translation>
    </message>
</context>
<context>
    <name>LayerPicSetTabDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Color Temperature</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contranst</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>Image Setting</translation>
    </message>
    <message>
        <source>Color Temperature Setting</source>
        <translation>Color Temperature Setting</translation>
    </message>
</context>
<context>
    <name>LayerSetDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>图层设置</source>
        <translation>Layer Settings</translation>
    </message>
    <message>
        <source>图层配置</source>
        <translation>Layer Config</translation>
    </message>
    <message>
        <source>图层放大</source>
        <translation>Layer Zoom</translation>
    </message>
    <message>
        <source>图层拼接</source>
        <translation>Layer Splice</translation>
    </message>
    <message>
        <source>测试图卡</source>
        <translation>Test Pattern</translation>
    </message>
</context>
<context>
    <name>LayerZoomDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>Hpos</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>Vpos</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>Hact</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>Vact</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>HRange</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>VRange</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Match To Input</source>
        <translation>Match To Input</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>LedTitleBar</name>
    <message>
        <source>PROJECT</source>
        <translation>PROJECT</translation>
    </message>
    <message>
        <source>PICTURE</source>
        <translation>PICTURE</translation>
    </message>
    <message>
        <source>LAYER</source>
        <translation>LAYER</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>SAVE/LOAD</source>
        <translation>SAVE/LOAD</translation>
    </message>
    <message>
        <source>SUBTITLE</source>
        <translation>SUBTITLE</translation>
    </message>
    <message>
        <source>MSIC.</source>
        <translation>MISC.</translation>
    </message>
</context>
<context>
    <name>LogoCell</name>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>PageView</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The processor did not confirm the change.</source>
        <translation>The processor did not confirm the change.</translation>
    </message>
    <message>
        <source>The processor has not reported its settings yet: the change was not sent.</source>
        <translation>The processor has not reported its settings yet: the change was not sent.</translation>
    </message>
</context>
<context>
    <name>PaintCell::PicVideoCell</name>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
</context>
<context>
    <name>PictureLayerSelectForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Reset Picture Setting</source>
        <translation>Reset Picture Setting</translation>
    </message>
</context>
<context>
    <name>PresetCell</name>
    <message>
        <source>Preset </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>save</source>
        <translation>save</translation>
    </message>
    <message>
        <source>load</source>
        <translation>load</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restore</translation>
    </message>
</context>
<context>
    <name>Set3DDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>3D switch</source>
        <translation>3D switch</translation>
    </message>
    <message>
        <source>3D Synchronous mode: </source>
        <translation>3D Synchronous mode: </translation>
    </message>
    <message>
        <source>DelayLevel</source>
        <translation>Delay Level</translation>
    </message>
</context>
<context>
    <name>SubtitleSettingForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>VS</source>
        <translation>VS</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>字幕居中</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation>Text Color</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>Scroll Speed</translation>
    </message>
    <message>
        <source>滚动方向</source>
        <translation>Scroll Direction</translation>
    </message>
    <message>
        <source>浏览图片</source>
        <translation>Browse Picture</translation>
    </message>
    <message>
        <source>Make sure the Caption Paramters is even.</source>
        <translation>Make sure the Caption Parameters are even.</translation>
    </message>
    <message>
        <source>Make sure the image width is even.</source>
        <translation>Make sure the image width is even.</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Caption </translation>
    </message>
    <message>
        <source>静止</source>
        <translation>Still</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed </translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>字幕设置</source>
        <translation>Caption Settings</translation>
    </message>
    <message>
        <source>显示区域</source>
        <translation>Display Area</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Config Files (*.bmp)</source>
        <translation>Bitmap Files (*.bmp)</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation>The picture could not be read.</translation>
    </message>
    <message>
        <source>The picture is larger than a caption (%1 x %2).</source>
        <translation>The picture is larger than a caption (%1 x %2).</translation>
    </message>
</context>
<context>
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kav_miscDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>System Setting</translation>
    </message>
    <message>
        <source>Genlcok Setting</source>
        <translation>Genlock Setting</translation>
    </message>
    <message>
        <source>3D Setting</source>
        <translation>3D Setting</translation>
    </message>
</context>
<context>
    <name>layertestPatterndlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>testPattern</source>
        <translation>Test Pattern</translation>
    </message>
</context>
<context>
    <name>pojectform</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>Delete AllProject</source>
        <translation>Delete All Projects</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Send Data To Destination</source>
        <translation>Send Data To Destination</translation>
    </message>
    <message>
        <source>当前工程:</source>
        <translation>Current project:</translation>
    </message>
    <message>
        <source>工程名称:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation>Project list</translation>
    </message>
    <message>
        <source>Please link the machine!</source>
        <translation>Please connect the machine!</translation>
    </message>
    <message>
        <source>Invalid project name!</source>
        <translation>Invalid project name!</translation>
    </message>
    <message>
        <source>Project exists!</source>
        <translation>Project exists!</translation>
    </message>
    <message>
        <source>Do you want to update data to the machine?</source>
        <translation>Do you want to update data to the machine?</translation>
    </message>
    <message>
        <source>Project not exists!</source>
        <translation>Project does not exist!</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>Updating data...</translation>
    </message>
    <message>
        <source>Project already exists, do you want to overwrite it?</source>
        <translation>Project already exists, do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>Clear the preset?</translation>
    </message>
    <message>
        <source>Do you want to clear all Project?</source>
        <translation>Do you want to clear all projects?</translation>
    </message>
</context>
</TS>
