<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Analyze_LED_Mdata</name>
    <message>
        <source>Could not open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新数据...</translation>
    </message>
    <message>
        <source>loading preset fail -%1</source>
        <translation>调用预设 %1 失败</translation>
    </message>
    <message>
        <source>Could not save the file: %1</source>
        <translation>无法保存文件：%1</translation>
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
    <message>
        <source>Tips</source>
        <translation>提示</translation>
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
        <source>HBp</source>
        <translation>水平后肩</translation>
    </message>
    <message>
        <source>VSync</source>
        <translation>垂直同步</translation>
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
    <name>FileRefusal</name>
    <message>
        <source>The system function</source>
        <translation>系统功能</translation>
    </message>
    <message>
        <source>The output resolution</source>
        <translation>输出分辨率</translation>
    </message>
    <message>
        <source>The input of layer %1</source>
        <translation>图层 %1 的输入</translation>
    </message>
    <message>
        <source>A switch of layer %1</source>
        <translation>图层 %1 的开关</translation>
    </message>
    <message>
        <source>The stacking rank of layer %1</source>
        <translation>图层 %1 的层次</translation>
    </message>
    <message>
        <source>The window of layer %1</source>
        <translation>图层 %1 的窗口</translation>
    </message>
    <message>
        <source>The zoom window of layer %1</source>
        <translation>图层 %1 的放大窗口</translation>
    </message>
    <message>
        <source>The mosaic of layer %1</source>
        <translation>图层 %1 的拼接</translation>
    </message>
    <message>
        <source>The mosaic window of layer %1</source>
        <translation>图层 %1 的拼接窗口</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>输入 %1</translation>
    </message>
    <message>
        <source>The colour range of input %1</source>
        <translation>输入 %1 的色彩范围</translation>
    </message>
    <message>
        <source>The window of input %1</source>
        <translation>输入 %1 的窗口</translation>
    </message>
    <message>
        <source>The output format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>The genlock</source>
        <translation>同步锁相</translation>
    </message>
    <message>
        <source>The window of caption %1</source>
        <translation>字幕 %1 的窗口</translation>
    </message>
    <message>
        <source>The scrolling of caption %1</source>
        <translation>字幕 %1 的滚动</translation>
    </message>
    <message>
        <source>The preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>The file is not there.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>它不是文件。</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>无法读取文件。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>文件是空的。</translation>
    </message>
    <message>
        <source>The file holds %1 bytes; a %2 file holds %3.</source>
        <translation>文件有 %1 字节；%2 的文件应有 %3 字节。</translation>
    </message>
    <message>
        <source>The file is damaged: the value at byte %1 does not fit its field.</source>
        <translation>文件已损坏：第 %1 字节处的数值超出其字段范围。</translation>
    </message>
    <message>
        <source>%1 is %2 in the file; the %3 takes %4 to %5.</source>
        <translation>文件中%1为 %2；%3 只接受 %4 到 %5。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</source>
        <translation>%1（%2, %3, %4 x %5）不在画布（%6, %7, %8 x %9）上。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</source>
        <translation>%1（%2, %3, %4 x %5）不在输出（%6 x %7）上。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</source>
        <translation>%1（%2, %3, %4 x %5）超出了处理器接受的最大坐标 65535。</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>the file could not be opened for writing</source>
        <translation>无法打开文件写入</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>只写入了 %2 字节中的 %1 字节</translation>
    </message>
    <message>
        <source>the disk did not take the data</source>
        <translation>磁盘未能写入数据</translation>
    </message>
    <message>
        <source>the new file could not take the place of the old one</source>
        <translation>新文件无法替换旧文件</translation>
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
        <source>图层1</source>
        <translation>图层1</translation>
    </message>
    <message>
        <source>GenLock</source>
        <translation>GenLock</translation>
    </message>
    <message>
        <source>倍频:</source>
        <translation>倍频:</translation>
    </message>
    <message>
        <source>x </source>
        <translation>x </translation>
    </message>
    <message>
        <source>同步标志：</source>
        <translation>同步标志：</translation>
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
        <source>HDMI/DP RGB Range</source>
        <translation>HDMI/DP RGB 范围</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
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
        <translation>输入设置</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>图像截取</translation>
    </message>
    <message>
        <source>图像截取</source>
        <translation>图像截取</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>图像设置</translation>
    </message>
</context>
<context>
    <name>KAV_InputSrcDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>输入源列表</source>
        <translation>输入源列表</translation>
    </message>
</context>
<context>
    <name>KAV_LayerDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>KAV_PicSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Reset Layer Param</source>
        <translation>复位图层参数</translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation>亮度等级</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>伽马</translation>
    </message>
    <message>
        <source>Reset All Layers Parameters?</source>
        <translation>复位所有图层参数？</translation>
    </message>
</context>
<context>
    <name>KAV_PresetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>save the preset ? will recover the data.</source>
        <translation>保存预设？将覆盖原有数据。</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>清除该预设？</translation>
    </message>
    <message>
        <source>Clear All presets ?</source>
        <translation>清除所有预设？</translation>
    </message>
    <message>
        <source>预设列表</source>
        <translation>预设列表</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>清空列表</translation>
    </message>
</context>
<context>
    <name>KAV_SubtitleForm</name>
    <message>
        <source>The caption did not fit what the processor shows. It went as HS %1, VS %2, Width %3, Height %4, W %5, H %6.</source>
        <translation>字幕超出了处理器可显示的范围，已按以下数值发送：HS %1，VS %2，Width %3，Height %4，W %5，H %6。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>初始化字幕</source>
        <translation>初始化字幕</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Switch Caption...</source>
        <translation>正在切换字幕...</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>请先选择设备。</translation>
    </message>
    <message>
        <source>字幕输入</source>
        <translation>字幕输入</translation>
    </message>
    <message>
        <source>本地预览</source>
        <translation>本地预览</translation>
    </message>
    <message>
        <source>WELCOME</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>Send caption data...</source>
        <translation>正在发送字幕数据...</translation>
    </message>
    <message>
        <source>The processor did not confirm the caption.</source>
        <translation>处理器未确认收到字幕。</translation>
    </message>
    <message>
        <source>Set Caption HSize and VSize</source>
        <translation>请设置字幕的宽度和高度</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation>无法读取该图片。</translation>
    </message>
</context>
<context>
    <name>KAV_SysSettingDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <source>FPGA Version_2: </source>
        <translation>FPGA版本_2：</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>请先选择设备。</translation>
    </message>
    <message>
        <source>Factory Reset?</source>
        <translation>确定恢复出厂设置？</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>正在恢复出厂设置...</translation>
    </message>
    <message>
        <source>Successfully reset the sending device, please restart the device!</source>
        <translation>发送设备已恢复出厂设置，请重启设备！</translation>
    </message>
</context>
<context>
    <name>LayerCfgDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Layer Setting</source>
        <translation>图层设置</translation>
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
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>LOGO:</source>
        <translation>LOGO:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>输入:</translation>
    </message>
    <message>
        <source>图层</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>水平范围</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>垂直范围</translation>
    </message>
</context>
<context>
    <name>LayerMosiacForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>同步锁定</source>
        <translation>同步锁定</translation>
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
</context>
<context>
    <name>LayerOperateForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation>画布大小</translation>
    </message>
    <message>
        <source>Clear All Layers</source>
        <translation>清除所有图层</translation>
    </message>
</context>
<context>
    <name>LayerPicSetTabDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>色温</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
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
        <source>Saturation</source>
        <translation>饱和度</translation>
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
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>图像设置</translation>
    </message>
    <message>
        <source>Color Temperature Setting</source>
        <translation>色温设置</translation>
    </message>
</context>
<context>
    <name>LayerSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>图层设置</source>
        <translation>图层设置</translation>
    </message>
    <message>
        <source>图层配置</source>
        <translation>图层配置</translation>
    </message>
    <message>
        <source>图层放大</source>
        <translation>图层放大</translation>
    </message>
    <message>
        <source>图层拼接</source>
        <translation>图层拼接</translation>
    </message>
    <message>
        <source>测试图卡</source>
        <translation>测试图卡</translation>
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
    <message>
        <source>Match To Input</source>
        <translation>匹配输入</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>LedTitleBar</name>
    <message>
        <source>PROJECT</source>
        <translation>工程</translation>
    </message>
    <message>
        <source>PICTURE</source>
        <translation>画面</translation>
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
    <name>Leyerimagestlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Contranst</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>色调</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>锐度</translation>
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
    <name>PageView</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>The processor did not confirm the change.</source>
        <translation>处理器未确认更改。</translation>
    </message>
    <message>
        <source>The processor has not reported its settings yet: the change was not sent.</source>
        <translation>处理器尚未报告其设置：更改未发送。</translation>
    </message>
</context>
<context>
    <name>PaintCell::PicVideoCell</name>
    <message>
        <source>Layer</source>
        <translation>图层</translation>
    </message>
</context>
<context>
    <name>PictureLayerSelectForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Reset Picture Setting</source>
        <translation>复位图像设置</translation>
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
    <name>Set3DDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>3D switch</source>
        <translation>3D开关</translation>
    </message>
    <message>
        <source>3D Synchronous mode: </source>
        <translation>3D同步模式：</translation>
    </message>
    <message>
        <source>DelayLevel</source>
        <translation>延时等级</translation>
    </message>
</context>
<context>
    <name>SubtitleSettingForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>字幕居中</source>
        <translation>字幕居中</translation>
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
        <translation>字体设置</translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation>前景颜色</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>滚动速度</translation>
    </message>
    <message>
        <source>滚动方向</source>
        <translation>滚动方向</translation>
    </message>
    <message>
        <source>浏览图片</source>
        <translation>浏览图片</translation>
    </message>
    <message>
        <source>Make sure the Caption Paramters is even.</source>
        <translation>请确保字幕参数为偶数。</translation>
    </message>
    <message>
        <source>Make sure the image width is even.</source>
        <translation>请确保图片宽度为偶数。</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>静止</source>
        <translation>静止</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>左</source>
        <translation>左</translation>
    </message>
    <message>
        <source>右</source>
        <translation>右</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>字幕设置</source>
        <translation>字幕设置</translation>
    </message>
    <message>
        <source>显示区域</source>
        <translation>显示区域</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Config Files (*.bmp)</source>
        <translation>位图文件 (*.bmp)</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation>无法读取该图片。</translation>
    </message>
    <message>
        <source>The picture is larger than a caption (%1 x %2).</source>
        <translation>图片超出字幕尺寸（%1 x %2）。</translation>
    </message>
</context>
<context>
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
    <message>
        <source>3D Setting</source>
        <translation>3D设置</translation>
    </message>
</context>
<context>
    <name>layertestPatterndlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>testPattern</source>
        <translation>测试图卡</translation>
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
