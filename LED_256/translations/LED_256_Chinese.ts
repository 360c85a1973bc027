<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="zh_CN">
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
        <source>Layer</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>loading preset fail -%1</source>
        <translation>调用预设 %1 失败</translation>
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
