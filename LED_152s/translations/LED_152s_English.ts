<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="en">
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
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>loading preset fail -%1</source>
        <translation>Loading preset %1 failed</translation>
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
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
