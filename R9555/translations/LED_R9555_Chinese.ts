<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Analyze_R9555_MData</name>
    <message>
        <source>Could not open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新数据...</translation>
    </message>
    <message>
        <source>Switching output mode.................</source>
        <translation>正在切换输出模式.................</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>Reset Facctory OK,Please Restart the machine!</source>
        <translation>恢复出厂设置成功，请重启设备！</translation>
    </message>
    <message>
        <source>Select Function Ok!</source>
        <translation>功能切换成功！</translation>
    </message>
    <message>
        <source>The caption will be still</source>
        <translation>字幕将静止显示</translation>
    </message>
</context>
<context>
    <name>ColorTempSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>色温</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contranst</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
</context>
<context>
    <name>InputSrcCell</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>InputSrcComponent</name>
    <message>
        <source>NO SIGNAL</source>
        <translation>无信号</translation>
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
        <translation>工程</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>LAYER</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>SAVE/LOAD</source>
        <translation>保存/调用</translation>
    </message>
    <message>
        <source>SUBTITLE</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>MSIC.</source>
        <translation>杂项</translation>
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
        <translation type="unfinished">取消</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>图层:</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平宽度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>Horg</source>
        <translation>水平原点</translation>
    </message>
    <message>
        <source>Vorg</source>
        <translation>垂直原点</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>同步锁定</source>
        <translation>同步锁定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平宽度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>水平范围</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>垂直范围</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
</context>
<context>
    <name>LogoCell</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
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
        <translation>预设 </translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>load</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢复</translation>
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
