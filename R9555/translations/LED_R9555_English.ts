<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Analyze_R9555_MData</name>
    <message>
        <source>Could not open file</source>
        <translation>Could not open file</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>update data...</translation>
    </message>
    <message>
        <source>Switching output mode.................</source>
        <translation>Switching output mode.................</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Reset Facctory OK,Please Restart the machine!</source>
        <translation>Reset Facctory OK,Please Restart the machine!</translation>
    </message>
    <message>
        <source>Select Function Ok!</source>
        <translation>Select Function Ok!</translation>
    </message>
    <message>
        <source>The caption will be still</source>
        <translation>The caption will be still</translation>
    </message>
</context>
<context>
    <name>ColorTempSetForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>GenLockForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自由滚动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GenLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考刷新率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出刷新率：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageSetForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Color Temperature</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contranst</source>
        <translation>Contranst</translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KAV_OutputForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KAV_R9555TitleBar</name>
    <message>
        <source>PROJECT</source>
        <translation>PROJECT</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>OUTPUT</translation>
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
        <translation>MSIC.</translation>
    </message>
</context>
<context>
    <name>KAV_SysSettingDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8输出拼接器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4输出拼接器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂复位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Version: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARM Version: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA Version: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Reset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch System Function...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Reset Completed, Please Restart The Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The processor did not confirm the factory reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Function Switch Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The processor did not confirm the system function switch.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerCfgDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOGO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerMosiacForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
    <message>
        <source>同步锁定</source>
        <translation>Sync Lock</translation>
    </message>
</context>
<context>
    <name>LayerOperateForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>置顶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>置底</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerSetDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层放大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层拼接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Setting</source>
        <translation type="unfinished"></translation>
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
    <name>OutputFormatSetForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LIMITED</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputMosiacPosForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputOperateForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputPosForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputResoForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTotal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSyncW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSyncBP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTotal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VSyncW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VSyncBP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputSetForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputWndListForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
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
    <name>PreviewSetForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kav_miscDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Genlcok Setting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
