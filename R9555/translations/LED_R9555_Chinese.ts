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
    <name>EdidDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <source>FPS</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Hblank</source>
        <translation>水平消隐</translation>
    </message>
    <message>
        <source>Vblank</source>
        <translation>垂直消隐</translation>
    </message>
    <message>
        <source>HSync</source>
        <translation>水平同步</translation>
    </message>
    <message>
        <source>VSync</source>
        <translation>垂直同步</translation>
    </message>
    <message>
        <source>HBp</source>
        <translation>水平后肩</translation>
    </message>
    <message>
        <source>VBp</source>
        <translation>垂直后肩</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高级</translation>
    </message>
</context>
<context>
    <name>GenLockForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>自由滚动</source>
        <translation>自由滚动</translation>
    </message>
    <message>
        <source>GenLock</source>
        <translation>GenLock</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>参考刷新率：</source>
        <translation>参考刷新率：</translation>
    </message>
    <message>
        <source>输出刷新率：</source>
        <translation>输出刷新率：</translation>
    </message>
</context>
<context>
    <name>ImageCrop</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>截取</source>
        <translation>截取</translation>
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
    <name>KAV_InputSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>输入设置</translation>
    </message>
    <message>
        <source>ImageCrop.</source>
        <translation>图像截取</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>Color Range</source>
        <translation>色彩范围</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>有限</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>完全</translation>
    </message>
</context>
<context>
    <name>KAV_InputSrcDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>InputSrc</source>
        <translation>输入源</translation>
    </message>
</context>
<context>
    <name>KAV_LayerDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗体</translation>
    </message>
</context>
<context>
    <name>KAV_OutputForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>KAV_PresetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>预设列表</source>
        <translation>预设列表</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>save the preset ? will recover the data.</source>
        <translation>保存预设？将覆盖原有数据。</translation>
    </message>
    <message>
        <source>Restore the preset ?</source>
        <translation>恢复该预设？</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新数据...</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>清除该预设？</translation>
    </message>
    <message>
        <source>Clear All presets ?</source>
        <translation>清除所有预设？</translation>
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
    <name>KAV_SubtitleForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗体</translation>
    </message>
    <message>
        <source>初始化字幕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>字幕输入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished">提示</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WELCOME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A caption is still being sent. Wait until the processor has confirmed it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Select A Output Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output is being used in another caption. Continuing will overwrite the caption on this output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Caption HSize and VSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send caption data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The processor did not confirm the caption.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KAV_SysSettingDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>正在恢复出厂设置...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>语言设置</translation>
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
        <translation>亮度等级</translation>
    </message>
    <message>
        <source>8输出拼接器</source>
        <translation>8输出拼接器</translation>
    </message>
    <message>
        <source>4输出拼接器</source>
        <translation>4输出拼接器</translation>
    </message>
    <message>
        <source>工厂复位</source>
        <translation>工厂复位</translation>
    </message>
    <message>
        <source>System Version: </source>
        <translation>系统版本：</translation>
    </message>
    <message>
        <source>ARM Version: </source>
        <translation>ARM版本：</translation>
    </message>
    <message>
        <source>FPGA Version: </source>
        <translation>FPGA版本：</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>请先选择设备。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Factory Reset?</source>
        <translation>确定恢复出厂设置？</translation>
    </message>
    <message>
        <source>Switch System Function...</source>
        <translation>正在切换系统功能...</translation>
    </message>
    <message>
        <source>Factory Reset Completed, Please Restart The Machine</source>
        <translation>恢复出厂设置完成，请重启设备</translation>
    </message>
    <message>
        <source>The processor did not confirm the factory reset.</source>
        <translation>处理器未确认恢复出厂设置。</translation>
    </message>
    <message>
        <source>System Function Switch Completed</source>
        <translation>系统功能切换完成</translation>
    </message>
    <message>
        <source>The processor did not confirm the system function switch.</source>
        <translation>处理器未确认系统功能切换。</translation>
    </message>
</context>
<context>
    <name>LayerCfgDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗体</translation>
    </message>
    <message>
        <source>Layer Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation type="unfinished">图层:</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation type="unfinished">水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation type="unfinished">垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished">水平宽度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished">垂直高度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished">复位</translation>
    </message>
    <message>
        <source>LOGO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input:</source>
        <translation type="unfinished">输入</translation>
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
        <translation type="unfinished">窗体</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation type="unfinished">画布大小</translation>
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
        <translation type="unfinished">窗体</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>输出模式</source>
        <translation>输出模式</translation>
    </message>
    <message>
        <source>RGB范围</source>
        <translation>RGB范围</translation>
    </message>
    <message>
        <source>DVI</source>
        <translation>DVI</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>FULL</source>
        <translation>全范围</translation>
    </message>
    <message>
        <source>LIMITED</source>
        <translation>限制范围</translation>
    </message>
</context>
<context>
    <name>OutputMosiacPosForm</name>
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
        <source>Reset</source>
        <translation>复位</translation>
    </message>
</context>
<context>
    <name>OutputOperateForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>H-Layout</source>
        <translation>水平布局</translation>
    </message>
    <message>
        <source>V-Layout</source>
        <translation>垂直布局</translation>
    </message>
    <message>
        <source>2x4-Layout</source>
        <translation>2x4布局</translation>
    </message>
    <message>
        <source>4x2-Layout</source>
        <translation>4x2布局</translation>
    </message>
    <message>
        <source>2x2-Layout</source>
        <translation>2x2布局</translation>
    </message>
    <message>
        <source>layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation>画布大小</translation>
    </message>
</context>
<context>
    <name>OutputPosForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <source>Reset</source>
        <translation>复位</translation>
    </message>
</context>
<context>
    <name>OutputResoForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <source>Fps</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>HTotal</source>
        <translation>水平总数</translation>
    </message>
    <message>
        <source>HSyncW</source>
        <translation>水平同步宽度</translation>
    </message>
    <message>
        <source>HSyncBP</source>
        <translation>水平后肩</translation>
    </message>
    <message>
        <source>VTotal</source>
        <translation>垂直总数</translation>
    </message>
    <message>
        <source>VSyncW</source>
        <translation>垂直同步宽度</translation>
    </message>
    <message>
        <source>VSyncBP</source>
        <translation>垂直后肩</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Custom Reso.</source>
        <translation>自定义分辨率</translation>
    </message>
</context>
<context>
    <name>OutputSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>输出设置</source>
        <translation>输出设置</translation>
    </message>
    <message>
        <source>outputReso</source>
        <translation>输出分辨率</translation>
    </message>
    <message>
        <source>拼接参数</source>
        <translation>拼接参数</translation>
    </message>
    <message>
        <source>输出窗口</source>
        <translation>输出窗口</translation>
    </message>
    <message>
        <source>HDMIFormat</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>OutputWndListForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>手动</translation>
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
        <source>Reset</source>
        <translation>复位</translation>
    </message>
</context>
<context>
    <name>SubtitleSettingForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗体</translation>
    </message>
    <message>
        <source>字幕开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished">应用</translation>
    </message>
    <message>
        <source>字幕居中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滚动方向</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景背景反转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除字幕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏览图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字幕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字幕设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示区域</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透明度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished">提示</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config Files (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is larger than a caption (%1 x %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kav_miscDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>Genlcok Setting</source>
        <translation>Genlock设置</translation>
    </message>
</context>
<context>
    <name>pojectform</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>新建工程</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存工程</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>删除工程</translation>
    </message>
    <message>
        <source>Delete AllProject</source>
        <translation>删除所有工程</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Send Data To Destination</source>
        <translation>发送数据到设备</translation>
    </message>
    <message>
        <source>当前工程:</source>
        <translation>当前工程:</translation>
    </message>
    <message>
        <source>工程名称:</source>
        <translation>工程名称:</translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation>项目列表</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please link the machine!</source>
        <translation>请连接设备！</translation>
    </message>
    <message>
        <source>Invalid project name!</source>
        <translation>工程名称无效！</translation>
    </message>
    <message>
        <source>Project exists!</source>
        <translation>工程已存在！</translation>
    </message>
    <message>
        <source>Do you want to update data to the machine?</source>
        <translation>是否将数据更新到设备？</translation>
    </message>
    <message>
        <source>Project not exists!</source>
        <translation>工程不存在！</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新数据...</translation>
    </message>
    <message>
        <source>Project already exists, do you want to overwrite it?</source>
        <translation>工程已存在，是否覆盖？</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>清除该预设？</translation>
    </message>
    <message>
        <source>Do you want to clear all Project?</source>
        <translation>是否清除所有工程？</translation>
    </message>
</context>
</TS>
