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
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
